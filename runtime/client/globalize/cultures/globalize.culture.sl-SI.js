// Slovenian (Slovenia): made by make-cultures.js from Node's locale data.
Globalize.addCultureInfo("sl-SI", "default", {
 "name": "sl-SI",
 "englishName": "Slovenian (Slovenia)",
 "nativeName": "slovenščina (Slovenija)",
 "language": "sl",
 "isRTL": false,
 "numberFormat": {
  "-": "−",
  ",": ".",
  ".": ","
 },
 "calendars": {
  "standard": {
   "firstDay": 1,
   "days": {
    "names": [
     "nedelja",
     "ponedeljek",
     "torek",
     "sreda",
     "četrtek",
     "petek",
     "sobota"
    ],
    "namesAbbr": [
     "ned.",
     "pon.",
     "tor.",
     "sre.",
     "čet.",
     "pet.",
     "sob."
    ],
    "namesShort": [
     "ne",
     "po",
     "to",
     "sr",
     "če",
     "pe",
     "so"
    ]
   },
   "months": {
    "names": [
     "januar",
     "februar",
     "marec",
     "april",
     "maj",
     "junij",
     "julij",
     "avgust",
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
     "avg.",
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
    "d": "d. M. yyyy",
    "D": "d. MMMM yyyy",
    "t": "HH:mm",
    "T": "HH:mm:ss",
    "M": "d. MMMM",
    "Y": "MMMM yyyy"
   }
  }
 }
});
