// Spanish (Mexico): made by make-cultures.js from Node's locale data.
Globalize.addCultureInfo("es-MX", "default", {
 "name": "es-MX",
 "englishName": "Spanish (Mexico)",
 "nativeName": "español (México)",
 "language": "es",
 "isRTL": false,
 "numberFormat": {
  "-": "-",
  ",": ",",
  ".": "."
 },
 "calendars": {
  "standard": {
   "firstDay": 0,
   "days": {
    "names": [
     "domingo",
     "lunes",
     "martes",
     "miércoles",
     "jueves",
     "viernes",
     "sábado"
    ],
    "namesAbbr": [
     "dom",
     "lun",
     "mar",
     "mié",
     "jue",
     "vie",
     "sáb"
    ],
    "namesShort": [
     "do",
     "lu",
     "ma",
     "mi",
     "ju",
     "vi",
     "sá"
    ]
   },
   "months": {
    "names": [
     "enero",
     "febrero",
     "marzo",
     "abril",
     "mayo",
     "junio",
     "julio",
     "agosto",
     "septiembre",
     "octubre",
     "noviembre",
     "diciembre",
     ""
    ],
    "namesAbbr": [
     "ene",
     "feb",
     "mar",
     "abr",
     "may",
     "jun",
     "jul",
     "ago",
     "sep",
     "oct",
     "nov",
     "dic",
     ""
    ]
   },
   "AM": [
    "a.m.",
    "a.m.",
    "A.M."
   ],
   "PM": [
    "p.m.",
    "p.m.",
    "P.M."
   ],
   "patterns": {
    "d": "dd/MM/yyyy",
    "D": "d 'de' MMMM 'de' yyyy",
    "t": "h:mm tt",
    "T": "h:mm:ss tt",
    "M": "d 'de' MMMM",
    "Y": "MMMM 'de' yyyy"
   }
  }
 }
});
