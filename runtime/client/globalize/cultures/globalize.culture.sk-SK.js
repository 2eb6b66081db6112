// Slovak (Slovakia): made by make-cultures.js from Node's locale data.
Globalize.addCultureInfo("sk-SK", "default", {
 "name": "sk-SK",
 "englishName": "Slovak (Slovakia)",
 "nativeName": "slovenčina (Slovensko)",
 "language": "sk",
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
     "nedeľa",
     "pondelok",
     "utorok",
     "streda",
     "štvrtok",
     "piatok",
     "sobota"
    ],
    "namesAbbr": [
     "ne",
     "po",
     "ut",
     "st",
     "št",
     "pi",
     "so"
    ],
    "namesShort": [
     "ne",
     "po",
     "ut",
     "st",
     "št",
     "pi",
     "so"
    ]
   },
   "months": {
    "names": [
     "január",
     "február",
     "marec",
     "apríl",
     "máj",
     "jún",
     "júl",
     "august",
     "september",
     "október",
     "november",
     "december",
     ""
    ],
    "namesAbbr": [
     "jan",
     "feb",
     "mar",
     "apr",
     "máj",
     "jún",
     "júl",
     "aug",
     "sep",
     "okt",
     "nov",
     "dec",
     ""
    ],
    "namesGenitive": [
     "januára",
     "februára",
     "marca",
     "apríla",
     "mája",
     "júna",
     "júla",
     "augusta",
     "septembra",
     "októbra",
     "novembra",
     "decembra",
     ""
    ]
   },
   "AM": null,
   "PM": null,
   "patterns": {
    "d": "d. M. yyyy",
    "D": "d. MMMM yyyy",
    "t": "H:mm",
    "T": "H:mm:ss",
    "M": "d. MMMM",
    "Y": "MMMM yyyy"
   }
  }
 }
});
