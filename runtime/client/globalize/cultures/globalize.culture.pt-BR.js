// Portuguese (Brazil): made by make-cultures.js from Node's locale data.
Globalize.addCultureInfo("pt-BR", "default", {
 "name": "pt-BR",
 "englishName": "Portuguese (Brazil)",
 "nativeName": "português (Brasil)",
 "language": "pt",
 "isRTL": false,
 "numberFormat": {
  "-": "-",
  ",": ".",
  ".": ","
 },
 "calendars": {
  "standard": {
   "firstDay": 0,
   "days": {
    "names": [
     "domingo",
     "segunda-feira",
     "terça-feira",
     "quarta-feira",
     "quinta-feira",
     "sexta-feira",
     "sábado"
    ],
    "namesAbbr": [
     "dom.",
     "seg.",
     "ter.",
     "qua.",
     "qui.",
     "sex.",
     "sáb."
    ],
    "namesShort": [
     "do",
     "se",
     "te",
     "qu",
     "qu",
     "se",
     "sá"
    ]
   },
   "months": {
    "names": [
     "janeiro",
     "fevereiro",
     "março",
     "abril",
     "maio",
     "junho",
     "julho",
     "agosto",
     "setembro",
     "outubro",
     "novembro",
     "dezembro",
     ""
    ],
    "namesAbbr": [
     "jan.",
     "fev.",
     "mar.",
     "abr.",
     "mai.",
     "jun.",
     "jul.",
     "ago.",
     "set.",
     "out.",
     "nov.",
     "dez.",
     ""
    ]
   },
   "AM": null,
   "PM": null,
   "patterns": {
    "d": "dd/MM/yyyy",
    "D": "d 'de' MMMM 'de' yyyy",
    "t": "HH:mm",
    "T": "HH:mm:ss",
    "M": "d 'de' MMMM",
    "Y": "MMMM 'de' yyyy"
   }
  }
 }
});
