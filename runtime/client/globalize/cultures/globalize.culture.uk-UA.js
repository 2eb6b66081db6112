// Ukrainian (Ukraine): made by make-cultures.js from Node's locale data.
Globalize.addCultureInfo("uk-UA", "default", {
 "name": "uk-UA",
 "englishName": "Ukrainian (Ukraine)",
 "nativeName": "українська (Україна)",
 "language": "uk",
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
     "неділя",
     "понеділок",
     "вівторок",
     "середа",
     "четвер",
     "пʼятниця",
     "субота"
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
     "січень",
     "лютий",
     "березень",
     "квітень",
     "травень",
     "червень",
     "липень",
     "серпень",
     "вересень",
     "жовтень",
     "листопад",
     "грудень",
     ""
    ],
    "namesAbbr": [
     "січ.",
     "лют.",
     "бер.",
     "квіт.",
     "трав.",
     "черв.",
     "лип.",
     "серп.",
     "вер.",
     "жовт.",
     "лист.",
     "груд.",
     ""
    ],
    "namesGenitive": [
     "січня",
     "лютого",
     "березня",
     "квітня",
     "травня",
     "червня",
     "липня",
     "серпня",
     "вересня",
     "жовтня",
     "листопада",
     "грудня",
     ""
    ]
   },
   "AM": null,
   "PM": null,
   "patterns": {
    "d": "dd.MM.yyyy",
    "D": "d MMMM yyyy 'р'.",
    "t": "HH:mm",
    "T": "HH:mm:ss",
    "M": "d MMMM",
    "Y": "MMMM yyyy 'р'."
   }
  }
 }
});
