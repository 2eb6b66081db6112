// Dutch (Netherlands): made by make-cultures.js from Node's locale data.
Globalize.addCultureInfo("nl-NL", "default", {
 "name": "nl-NL",
 "englishName": "Dutch (Netherlands)",
 "nativeName": "Nederlands (Nederland)",
 "language": "nl",
 "isRTL": false,
 "numberFormat": {
  "-": "-",
  ",": ".",
  ".": ","
 },
 "calendars": {
  "standard": {
   "firstDay": 1,
   "days": {
    "names": [
     "zondag",
     "maandag",
     "dinsdag",
     "woensdag",
     "donderdag",
     "vrijdag",
     "zaterdag"
    ],
    "namesAbbr": [
     "zo",
     "ma",
     "di",
     "wo",
     "do",
     "vr",
     "za"
    ],
    "namesShort": [
     "zo",
     "ma",
     "di",
     "wo",
     "do",
     "vr",
     "za"
    ]
   },
   "months": {
    "names": [
     "januari",
     "februari",
     "maart",
     "april",
     "mei",
     "juni",
     "juli",
     "augustus",
     "september",
     "oktober",
     "november",
     "december",
     ""
    ],
    "namesAbbr": [
     "jan",
     "feb",
     "mrt",
     "apr",
     "mei",
     "jun",
     "jul",
     "aug",
     "sep",
     "okt",
     "nov",
     "dec",
     ""
    ]
   },
   "AM": null,
   "PM": null,
   "patterns": {
    "d": "dd-MM-yyyy",
    "D": "d MMMM yyyy",
    "t": "HH:mm",
    "T": "HH:mm:ss",
    "M": "d MMMM",
    "Y": "MMMM yyyy"
   }
  }
 }
});
