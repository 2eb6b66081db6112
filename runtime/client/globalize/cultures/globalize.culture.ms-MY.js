// Malay (Malaysia): made by make-cultures.js from Node's locale data.
Globalize.addCultureInfo("ms-MY", "default", {
 "name": "ms-MY",
 "englishName": "Malay (Malaysia)",
 "nativeName": "Melayu (Malaysia)",
 "language": "ms",
 "isRTL": false,
 "numberFormat": {
  "-": "-",
  ",": ",",
  ".": "."
 },
 "calendars": {
  "standard": {
   "firstDay": 1,
   "days": {
    "names": [
     "Ahad",
     "Isnin",
     "Selasa",
     "Rabu",
     "Khamis",
     "Jumaat",
     "Sabtu"
    ],
    "namesAbbr": [
     "Ahd",
     "Isn",
     "Sel",
     "Rab",
     "Kha",
     "Jum",
     "Sab"
    ],
    "namesShort": [
     "Ah",
     "Is",
     "Se",
     "Ra",
     "Kh",
     "Ju",
     "Sa"
    ]
   },
   "months": {
    "names": [
     "Januari",
     "Februari",
     "Mac",
     "April",
     "Mei",
     "Jun",
     "Julai",
     "Ogos",
     "September",
     "Oktober",
     "November",
     "Disember",
     ""
    ],
    "namesAbbr": [
     "Jan",
     "Feb",
     "Mac",
     "Apr",
     "Mei",
     "Jun",
     "Jul",
     "Ogo",
     "Sep",
     "Okt",
     "Nov",
     "Dis",
     ""
    ]
   },
   "AM": [
    "PG",
    "pg",
    "PG"
   ],
   "PM": [
    "PTG",
    "ptg",
    "PTG"
   ],
   "patterns": {
    "d": "d/MM/yyyy",
    "D": "d MMMM yyyy",
    "t": "h:mm tt",
    "T": "h:mm:ss tt",
    "M": "d MMMM",
    "Y": "MMMM yyyy"
   }
  }
 }
});
