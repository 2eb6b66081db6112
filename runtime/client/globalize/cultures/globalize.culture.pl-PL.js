// Polish (Poland): made by make-cultures.js from Node's locale data.
Globalize.addCultureInfo("pl-PL", "default", {
 "name": "pl-PL",
 "englishName": "Polish (Poland)",
 "nativeName": "polski (Polska)",
 "language": "pl",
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
     "niedziela",
     "poniedziałek",
     "wtorek",
     "środa",
     "czwartek",
     "piątek",
     "sobota"
    ],
    "namesAbbr": [
     "niedz.",
     "pon.",
     "wt.",
     "śr.",
     "czw.",
     "pt.",
     "sob."
    ],
    "namesShort": [
     "ni",
     "po",
     "wt",
     "śr",
     "cz",
     "pt",
     "so"
    ]
   },
   "months": {
    "names": [
     "styczeń",
     "luty",
     "marzec",
     "kwiecień",
     "maj",
     "czerwiec",
     "lipiec",
     "sierpień",
     "wrzesień",
     "październik",
     "listopad",
     "grudzień",
     ""
    ],
    "namesAbbr": [
     "sty",
     "lut",
     "mar",
     "kwi",
     "maj",
     "cze",
     "lip",
     "sie",
     "wrz",
     "paź",
     "lis",
     "gru",
     ""
    ],
    "namesGenitive": [
     "stycznia",
     "lutego",
     "marca",
     "kwietnia",
     "maja",
     "czerwca",
     "lipca",
     "sierpnia",
     "września",
     "października",
     "listopada",
     "grudnia",
     ""
    ]
   },
   "AM": null,
   "PM": null,
   "patterns": {
    "d": "d.MM.yyyy",
    "D": "d MMMM yyyy",
    "t": "HH:mm",
    "T": "HH:mm:ss",
    "M": "d MMMM",
    "Y": "MMMM yyyy"
   }
  }
 }
});
