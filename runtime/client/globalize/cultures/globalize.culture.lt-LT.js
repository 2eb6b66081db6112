// Lithuanian (Lithuania): made by make-cultures.js from Node's locale data.
Globalize.addCultureInfo("lt-LT", "default", {
 "name": "lt-LT",
 "englishName": "Lithuanian (Lithuania)",
 "nativeName": "lietuvių (Lietuva)",
 "language": "lt",
 "isRTL": false,
 "numberFormat": {
  "-": "−",
  ",": " ",
  ".": ","
 },
 "calendars": {
  "standard": {
   "firstDay": 1,
   "days": {
    "names": [
     "sekmadienis",
     "pirmadienis",
     "antradienis",
     "trečiadienis",
     "ketvirtadienis",
     "penktadienis",
     "šeštadienis"
    ],
    "namesAbbr": [
     "sk",
     "pr",
     "an",
     "tr",
     "kt",
     "pn",
     "št"
    ],
    "namesShort": [
     "sk",
     "pr",
     "an",
     "tr",
     "kt",
     "pn",
     "št"
    ]
   },
   "months": {
    "names": [
     "sausis",
     "vasaris",
     "kovas",
     "balandis",
     "gegužė",
     "birželis",
     "liepa",
     "rugpjūtis",
     "rugsėjis",
     "spalis",
     "lapkritis",
     "gruodis",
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
    ],
    "namesGenitive": [
     "sausio",
     "vasario",
     "kovo",
     "balandžio",
     "gegužės",
     "birželio",
     "liepos",
     "rugpjūčio",
     "rugsėjo",
     "spalio",
     "lapkričio",
     "gruodžio",
     ""
    ]
   },
   "AM": null,
   "PM": null,
   "patterns": {
    "d": "yyyy-MM-dd",
    "D": "yyyy 'm'. MMMM d 'd'.",
    "t": "HH:mm",
    "T": "HH:mm:ss",
    "M": "MMMM d 'd'.",
    "Y": "yyyy 'm'. MMMM"
   }
  }
 }
});
