// Latvian (Latvia): made by make-cultures.js from Node's locale data.
Globalize.addCultureInfo("lv-LV", "default", {
 "name": "lv-LV",
 "englishName": "Latvian (Latvia)",
 "nativeName": "latviešu (Latvija)",
 "language": "lv",
 "isRTL": false,
 "numberFormat": {
  "-": "-",
  ",": " ",
  ".": ","
 },
 "calendars": {
  "standard": {
   "firstDay": 1,
   "days": {
    "names": [
     "Svētdiena",
     "Pirmdiena",
     "Otrdiena",
     "Trešdiena",
     "Ceturtdiena",
     "Piektdiena",
     "Sestdiena"
    ],
    "namesAbbr": [
     "Svētd.",
     "Pirmd.",
     "Otrd.",
     "Trešd.",
     "Ceturtd.",
     "Piektd.",
     "Sestd."
    ],
    "namesShort": [
     "Sv",
     "Pi",
     "Ot",
     "Tr",
     "Ce",
     "Pi",
     "Se"
    ]
   },
   "months": {
    "names": [
     "janvāris",
     "februāris",
     "marts",
     "aprīlis",
     "maijs",
     "jūnijs",
     "jūlijs",
     "augusts",
     "septembris",
     "oktobris",
     "novembris",
     "decembris",
     ""
    ],
    "namesAbbr": [
     "janv.",
     "febr.",
     "marts",
     "apr.",
     "maijs",
     "jūn.",
     "jūl.",
     "aug.",
     "sept.",
     "okt.",
     "nov.",
     "dec.",
     ""
    ]
   },
   "AM": null,
   "PM": null,
   "patterns": {
    "d": "dd.MM.yyyy",
    "D": "yyyy. 'gada' d. MMMM",
    "t": "HH:mm",
    "T": "HH:mm:ss",
    "M": "d. MMMM",
    "Y": "yyyy. 'g'. MMMM"
   }
  }
 }
});
