// French (Switzerland): made by make-cultures.js from Node's locale data.
Globalize.addCultureInfo("fr-CH", "default", {
 "name": "fr-CH",
 "englishName": "French (Switzerland)",
 "nativeName": "français (Suisse)",
 "language": "fr",
 "isRTL": false,
 "numberFormat": {
  "-": "-",
  ",": " ",
  ".": ","
 },
 "calendars": {
  "standard": {
   "firstDay": 1,
   "days": {
    "names": [
     "dimanche",
     "lundi",
     "mardi",
     "mercredi",
     "jeudi",
     "vendredi",
     "samedi"
    ],
    "namesAbbr": [
     "dim.",
     "lun.",
     "mar.",
     "mer.",
     "jeu.",
     "ven.",
     "sam."
    ],
    "namesShort": [
     "di",
     "lu",
     "ma",
     "me",
     "je",
     "ve",
     "sa"
    ]
   },
   "months": {
    "names": [
     "janvier",
     "février",
     "mars",
     "avril",
     "mai",
     "juin",
     "juillet",
     "août",
     "septembre",
     "octobre",
     "novembre",
     "décembre",
     ""
    ],
    "namesAbbr": [
     "janv.",
     "févr.",
     "mars",
     "avr.",
     "mai",
     "juin",
     "juil.",
     "août",
     "sept.",
     "oct.",
     "nov.",
     "déc.",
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
