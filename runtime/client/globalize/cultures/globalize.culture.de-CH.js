// German (Switzerland): made by make-cultures.js from Node's locale data.
Globalize.addCultureInfo("de-CH", "default", {
 "name": "de-CH",
 "englishName": "German (Switzerland)",
 "nativeName": "Deutsch (Schweiz)",
 "language": "de",
 "isRTL": false,
 "numberFormat": {
  "-": "-",
  ",": "'",
  ".": "."
 },
 "calendars": {
  "standard": {
   "firstDay": 1,
   "days": {
    "names": [
     "Sonntag",
     "Montag",
     "Dienstag",
     "Mittwoch",
     "Donnerstag",
     "Freitag",
     "Samstag"
    ],
    "namesAbbr": [
     "So",
     "Mo",
     "Di",
     "Mi",
     "Do",
     "Fr",
     "Sa"
    ],
    "namesShort": [
     "So",
     "Mo",
     "Di",
     "Mi",
     "Do",
     "Fr",
     "Sa"
    ]
   },
   "months": {
    "names": [
     "Januar",
     "Februar",
     "März",
     "April",
     "Mai",
     "Juni",
     "Juli",
     "August",
     "September",
     "Oktober",
     "November",
     "Dezember",
     ""
    ],
    "namesAbbr": [
     "Jan",
     "Feb",
     "Mär",
     "Apr",
     "Mai",
     "Jun",
     "Jul",
     "Aug",
     "Sep",
     "Okt",
     "Nov",
     "Dez",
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
