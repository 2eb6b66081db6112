// Danish (Denmark): made by make-cultures.js from Node's locale data.
Globalize.addCultureInfo("da-DK", "default", {
 "name": "da-DK",
 "englishName": "Danish (Denmark)",
 "nativeName": "dansk (Danmark)",
 "language": "da",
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
     "søndag",
     "mandag",
     "tirsdag",
     "onsdag",
     "torsdag",
     "fredag",
     "lørdag"
    ],
    "namesAbbr": [
     "søn.",
     "man.",
     "tirs.",
     "ons.",
     "tors.",
     "fre.",
     "lør."
    ],
    "namesShort": [
     "sø",
     "ma",
     "ti",
     "on",
     "to",
     "fr",
     "lø"
    ]
   },
   "months": {
    "names": [
     "januar",
     "februar",
     "marts",
     "april",
     "maj",
     "juni",
     "juli",
     "august",
     "september",
     "oktober",
     "november",
     "december",
     ""
    ],
    "namesAbbr": [
     "jan.",
     "feb.",
     "mar.",
     "apr.",
     "maj",
     "jun.",
     "jul.",
     "aug.",
     "sep.",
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
    "D": "d. MMMM yyyy",
    "t": "HH.mm",
    "T": "HH.mm.ss",
    "M": "d. MMMM",
    "Y": "MMMM yyyy"
   }
  }
 }
});
