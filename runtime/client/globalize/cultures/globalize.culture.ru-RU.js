// Russian (Russia): made by make-cultures.js from Node's locale data.
Globalize.addCultureInfo("ru-RU", "default", {
 "name": "ru-RU",
 "englishName": "Russian (Russia)",
 "nativeName": "русский (Россия)",
 "language": "ru",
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
     "воскресенье",
     "понедельник",
     "вторник",
     "среда",
     "четверг",
     "пятница",
     "суббота"
    ],
    "namesAbbr": [
     "вс",
     "пн",
     "вт",
     "ср",
     "чт",
     "пт",
     "сб"
    ],
    "namesShort": [
     "вс",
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
     "январь",
     "февраль",
     "март",
     "апрель",
     "май",
     "июнь",
     "июль",
     "август",
     "сентябрь",
     "октябрь",
     "ноябрь",
     "декабрь",
     ""
    ],
    "namesAbbr": [
     "янв.",
     "февр.",
     "март",
     "апр.",
     "май",
     "июнь",
     "июль",
     "авг.",
     "сент.",
     "окт.",
     "нояб.",
     "дек.",
     ""
    ],
    "namesGenitive": [
     "января",
     "февраля",
     "марта",
     "апреля",
     "мая",
     "июня",
     "июля",
     "августа",
     "сентября",
     "октября",
     "ноября",
     "декабря",
     ""
    ]
   },
   "AM": null,
   "PM": null,
   "patterns": {
    "d": "dd.MM.yyyy",
    "D": "d MMMM yyyy 'г'.",
    "t": "HH:mm",
    "T": "HH:mm:ss",
    "M": "d MMMM",
    "Y": "MMMM yyyy 'г'."
   }
  }
 }
});
