// French (Canada): made by make-cultures.js from Node's locale data.
Globalize.addCultureInfo("fr-CA", "default", {
 "name": "fr-CA",
 "englishName": "French (Canada)",
 "nativeName": "français (Canada)",
 "language": "fr",
 "isRTL": false,
 "numberFormat": {
  "-": "-",
  ",": " ",
  ".": ","
 },
 "calendars": {
  "standard": {
   "firstDay": 0,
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
     "juill.",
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
    "d": "yyyy-MM-dd",
    "D": "d MMMM yyyy",
    "t": "HH 'h' mm",
    "T": "HH 'h' mm 'min' ss 's'",
    "M": "d MMMM",
    "Y": "MMMM yyyy"
   }
  }
 }
});
