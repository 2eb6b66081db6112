// Bulgarian (Bulgaria): made by make-cultures.js from Node's locale data.
Globalize.addCultureInfo("bg-BG", "default", {
 "name": "bg-BG",
 "englishName": "Bulgarian (Bulgaria)",
 "nativeName": "български (България)",
 "language": "bg",
 "isRTL": false,
 "numberFormat": {
  "-": "-",
  ",": " ",
  ".": ","
 },
 "calendars": {
  "standard": {
   "firstDay": 1,
   "days": {
    "names": [
     "неделя",
     "понеделник",
     "вторник",
     "сряда",
     "четвъртък",
     "петък",
     "събота"
    ],
    "namesAbbr": [
     "нд",
     "пн",
     "вт",
     "ср",
     "чт",
     "пт",
     "сб"
    ],
    "namesShort": [
     "нд",
     "пн",
     "вт",
     "ср",
     "чт",
     "пт",
     "сб"
    ]
   },
   "months": {
    "names": [
     "януари",
     "февруари",
     "март",
     "април",
     "май",
     "юни",
     "юли",
     "август",
     "септември",
     "октомври",
     "ноември",
     "декември",
     ""
    ],
    "namesAbbr": [
     "01",
     "02",
     "03",
     "04",
     "05",
     "06",
     "07",
     "08",
     "09",
     "10",
     "11",
     "12",
     ""
    ]
   },
   "AM": null,
   "PM": null,
   "patterns": {
    "d": "d.MM.yyyy 'г'.",
    "D": "d MMMM yyyy 'г'.",
    "t": "H:mm",
    "T": "H:mm:ss",
    "M": "d MMMM",
    "Y": "MMMM yyyy 'г'."
   }
  }
 }
});
