// Hungarian (Hungary): made by make-cultures.js from Node's locale data.
Globalize.addCultureInfo("hu-HU", "default", {
 "name": "hu-HU",
 "englishName": "Hungarian (Hungary)",
 "nativeName": "magyar (Magyarország)",
 "language": "hu",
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
     "vasárnap",
     "hétfő",
     "kedd",
     "szerda",
     "csütörtök",
     "péntek",
     "szombat"
    ],
    "namesAbbr": [
     "V",
     "H",
     "K",
     "Sze",
     "Cs",
     "P",
     "Szo"
    ],
    "namesShort": [
     "V",
     "H",
     "K",
     "Sz",
     "Cs",
     "P",
     "Sz"
    ]
   },
   "months": {
    "names": [
     "január",
     "február",
     "március",
     "április",
     "május",
     "június",
     "július",
     "augusztus",
     "szeptember",
     "október",
     "november",
     "december",
     ""
    ],
    "namesAbbr": [
     "jan.",
     "febr.",
     "márc.",
     "ápr.",
     "máj.",
     "jún.",
     "júl.",
     "aug.",
     "szept.",
     "okt.",
     "nov.",
     "dec.",
     ""
    ]
   },
   "AM": null,
   "PM": null,
   "patterns": {
    "d": "yyyy. MM. dd.",
    "D": "yyyy. MMMM d.",
    "t": "H:mm",
    "T": "H:mm:ss",
    "M": "MMMM d.",
    "Y": "yyyy. MMMM"
   }
  }
 }
});
