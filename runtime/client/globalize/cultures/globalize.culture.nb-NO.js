// Norwegian Bokmål (Norway): made by make-cultures.js from Node's locale data.
Globalize.addCultureInfo("nb-NO", "default", {
 "name": "nb-NO",
 "englishName": "Norwegian Bokmål (Norway)",
 "nativeName": "norsk bokmål (Norge)",
 "language": "nb",
 "isRTL": false,
 "numberFormat": {
  "-": "−",
  ",": " ",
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
     "tir.",
     "ons.",
     "tor.",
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
     "mars",
     "april",
     "mai",
     "juni",
     "juli",
     "august",
     "september",
     "oktober",
     "november",
     "desember",
     ""
    ],
    "namesAbbr": [
     "jan",
     "feb",
     "mar",
     "apr",
     "mai",
     "jun",
     "jul",
     "aug",
     "sep",
     "okt",
     "nov",
     "des",
     ""
    ]
   },
   "AM": null,
   "PM": null,
   "patterns": {
    "d": "dd.MM.yyyy",
    "D": "d. MMMM yyyy",
    "t": "HH:mm",
    "T": "HH:mm:ss",
    "M": "d. MMMM",
    "Y": "MMMM yyyy"
   }
  }
 }
});
