// Swedish (Sweden): made by make-cultures.js from Node's locale data.
Globalize.addCultureInfo("sv-SE", "default", {
 "name": "sv-SE",
 "englishName": "Swedish (Sweden)",
 "nativeName": "svenska (Sverige)",
 "language": "sv",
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
     "söndag",
     "måndag",
     "tisdag",
     "onsdag",
     "torsdag",
     "fredag",
     "lördag"
    ],
    "namesAbbr": [
     "sön",
     "mån",
     "tis",
     "ons",
     "tors",
     "fre",
     "lör"
    ],
    "namesShort": [
     "sö",
     "må",
     "ti",
     "on",
     "to",
     "fr",
     "lö"
    ]
   },
   "months": {
    "names": [
     "januari",
     "februari",
     "mars",
     "april",
     "maj",
     "juni",
     "juli",
     "augusti",
     "september",
     "oktober",
     "november",
     "december",
     ""
    ],
    "namesAbbr": [
     "jan.",
     "feb.",
     "mars",
     "apr.",
     "maj",
     "juni",
     "juli",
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
    "d": "yyyy-MM-dd",
    "D": "d MMMM yyyy",
    "t": "HH:mm",
    "T": "HH:mm:ss",
    "M": "d MMMM",
    "Y": "MMMM yyyy"
   }
  }
 }
});
