// Estonian (Estonia): made by make-cultures.js from Node's locale data.
Globalize.addCultureInfo("et-EE", "default", {
 "name": "et-EE",
 "englishName": "Estonian (Estonia)",
 "nativeName": "eesti (Eesti)",
 "language": "et",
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
     "pühapäev",
     "esmaspäev",
     "teisipäev",
     "kolmapäev",
     "neljapäev",
     "reede",
     "laupäev"
    ],
    "namesAbbr": [
     "P",
     "E",
     "T",
     "K",
     "N",
     "R",
     "L"
    ],
    "namesShort": [
     "P",
     "E",
     "T",
     "K",
     "N",
     "R",
     "L"
    ]
   },
   "months": {
    "names": [
     "jaanuar",
     "veebruar",
     "märts",
     "aprill",
     "mai",
     "juuni",
     "juuli",
     "august",
     "september",
     "oktoober",
     "november",
     "detsember",
     ""
    ],
    "namesAbbr": [
     "jaan",
     "veebr",
     "märts",
     "apr",
     "mai",
     "juuni",
     "juuli",
     "aug",
     "sept",
     "okt",
     "nov",
     "dets",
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
