// Romanian (Romania): made by make-cultures.js from Node's locale data.
Globalize.addCultureInfo("ro-RO", "default", {
 "name": "ro-RO",
 "englishName": "Romanian (Romania)",
 "nativeName": "română (România)",
 "language": "ro",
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
     "duminică",
     "luni",
     "marți",
     "miercuri",
     "joi",
     "vineri",
     "sâmbătă"
    ],
    "namesAbbr": [
     "dum.",
     "lun.",
     "mar.",
     "mie.",
     "joi",
     "vin.",
     "sâm."
    ],
    "namesShort": [
     "du",
     "lu",
     "ma",
     "mi",
     "jo",
     "vi",
     "sâ"
    ]
   },
   "months": {
    "names": [
     "ianuarie",
     "februarie",
     "martie",
     "aprilie",
     "mai",
     "iunie",
     "iulie",
     "august",
     "septembrie",
     "octombrie",
     "noiembrie",
     "decembrie",
     ""
    ],
    "namesAbbr": [
     "ian.",
     "feb.",
     "mar.",
     "apr.",
     "mai",
     "iun.",
     "iul.",
     "aug.",
     "sept.",
     "oct.",
     "nov.",
     "dec.",
     ""
    ]
   },
   "AM": null,
   "PM": null,
   "patterns": {
    "d": "dd.MM.yyyy",
    "D": "d MMMM yyyy",
    "t": "HH:mm",
    "T": "HH:mm:ss",
    "M": "d MMMM",
    "Y": "MMMM yyyy"
   }
  }
 }
});
