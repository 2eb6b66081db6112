// Czech (Czechia): made by make-cultures.js from Node's locale data.
Globalize.addCultureInfo("cs-CZ", "default", {
 "name": "cs-CZ",
 "englishName": "Czech (Czechia)",
 "nativeName": "čeština (Česko)",
 "language": "cs",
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
     "neděle",
     "pondělí",
     "úterý",
     "středa",
     "čtvrtek",
     "pátek",
     "sobota"
    ],
    "namesAbbr": [
     "ne",
     "po",
     "út",
     "st",
     "čt",
     "pá",
     "so"
    ],
    "namesShort": [
     "ne",
     "po",
     "út",
     "st",
     "čt",
     "pá",
     "so"
    ]
   },
   "months": {
    "names": [
     "leden",
     "únor",
     "březen",
     "duben",
     "květen",
     "červen",
     "červenec",
     "srpen",
     "září",
     "říjen",
     "listopad",
     "prosinec",
     ""
    ],
    "namesAbbr": [
     "led",
     "úno",
     "bře",
     "dub",
     "kvě",
     "čvn",
     "čvc",
     "srp",
     "zář",
     "říj",
     "lis",
     "pro",
     ""
    ],
    "namesGenitive": [
     "ledna",
     "února",
     "března",
     "dubna",
     "května",
     "června",
     "července",
     "srpna",
     "září",
     "října",
     "listopadu",
     "prosince",
     ""
    ]
   },
   "AM": null,
   "PM": null,
   "patterns": {
    "d": "dd.MM.yyyy",
    "D": "d. MMMM yyyy",
    "t": "H:mm",
    "T": "H:mm:ss",
    "M": "d. MMMM",
    "Y": "MMMM yyyy"
   }
  }
 }
});
