// Spanish (Spain): made by make-cultures.js from Node's locale data.
Globalize.addCultureInfo("es-ES", "default", {
 "name": "es-ES",
 "englishName": "Spanish (Spain)",
 "nativeName": "español (España)",
 "language": "es",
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
     "sept",
     "oct",
     "nov",
     "dic",
     ""
    ]
   },
   "AM": null,
   "PM": null,
   "patterns": {
    "d": "d/M/yyyy",
    "D": "d 'de' MMMM 'de' yyyy",
    "t": "H:mm",
    "T": "H:mm:ss",
    "M": "d 'de' MMMM",
    "Y": "MMMM 'de' yyyy"
   }
  }
 }
});
