// Finnish (Finland): made by make-cultures.js from Node's locale data.
Globalize.addCultureInfo("fi-FI", "default", {
 "name": "fi-FI",
 "englishName": "Finnish (Finland)",
 "nativeName": "suomi (Suomi)",
 "language": "fi",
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
     "sunnuntai",
     "maanantai",
     "tiistai",
     "keskiviikko",
     "torstai",
     "perjantai",
     "lauantai"
    ],
    "namesAbbr": [
     "su",
     "ma",
     "ti",
     "ke",
     "to",
     "pe",
     "la"
    ],
    "namesShort": [
     "su",
     "ma",
     "ti",
     "ke",
     "to",
     "pe",
     "la"
    ]
   },
   "months": {
    "names": [
     "tammikuu",
     "helmikuu",
     "maaliskuu",
     "huhtikuu",
     "toukokuu",
     "kesäkuu",
     "heinäkuu",
     "elokuu",
     "syyskuu",
     "lokakuu",
     "marraskuu",
     "joulukuu",
     ""
    ],
    "namesAbbr": [
     "tammi",
     "helmi",
     "maalis",
     "huhti",
     "touko",
     "kesä",
     "heinä",
     "elo",
     "syys",
     "loka",
     "marras",
     "joulu",
     ""
    ],
    "namesGenitive": [
     "tammikuuta",
     "helmikuuta",
     "maaliskuuta",
     "huhtikuuta",
     "toukokuuta",
     "kesäkuuta",
     "heinäkuuta",
     "elokuuta",
     "syyskuuta",
     "lokakuuta",
     "marraskuuta",
     "joulukuuta",
     ""
    ]
   },
   "AM": null,
   "PM": null,
   "patterns": {
    "d": "d.M.yyyy",
    "D": "d. MMMM yyyy",
    "t": "H.mm",
    "T": "H.mm.ss",
    "M": "d. MMMM",
    "Y": "MMMM yyyy"
   }
  }
 }
});
