// Italian (Italy): made by make-cultures.js from Node's locale data.
Globalize.addCultureInfo("it-IT", "default", {
 "name": "it-IT",
 "englishName": "Italian (Italy)",
 "nativeName": "italiano (Italia)",
 "language": "it",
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
     "domenica",
     "lunedì",
     "martedì",
     "mercoledì",
     "giovedì",
     "venerdì",
     "sabato"
    ],
    "namesAbbr": [
     "dom",
     "lun",
     "mar",
     "mer",
     "gio",
     "ven",
     "sab"
    ],
    "namesShort": [
     "do",
     "lu",
     "ma",
     "me",
     "gi",
     "ve",
     "sa"
    ]
   },
   "months": {
    "names": [
     "gennaio",
     "febbraio",
     "marzo",
     "aprile",
     "maggio",
     "giugno",
     "luglio",
     "agosto",
     "settembre",
     "ottobre",
     "novembre",
     "dicembre",
     ""
    ],
    "namesAbbr": [
     "gen",
     "feb",
     "mar",
     "apr",
     "mag",
     "giu",
     "lug",
     "ago",
     "set",
     "ott",
     "nov",
     "dic",
     ""
    ]
   },
   "AM": null,
   "PM": null,
   "patterns": {
    "d": "dd/MM/yyyy",
    "D": "d MMMM yyyy",
    "t": "HH:mm",
    "T": "HH:mm:ss",
    "M": "d MMMM",
    "Y": "MMMM yyyy"
   }
  }
 }
});
