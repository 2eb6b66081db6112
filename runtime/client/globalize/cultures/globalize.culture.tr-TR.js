// Turkish (Türkiye): made by make-cultures.js from Node's locale data.
Globalize.addCultureInfo("tr-TR", "default", {
 "name": "tr-TR",
 "englishName": "Turkish (Türkiye)",
 "nativeName": "Türkçe (Türkiye)",
 "language": "tr",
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
     "Pazar",
     "Pazartesi",
     "Salı",
     "Çarşamba",
     "Perşembe",
     "Cuma",
     "Cumartesi"
    ],
    "namesAbbr": [
     "Paz",
     "Pzt",
     "Sal",
     "Çar",
     "Per",
     "Cum",
     "Cmt"
    ],
    "namesShort": [
     "Pa",
     "Pz",
     "Sa",
     "Ça",
     "Pe",
     "Cu",
     "Cm"
    ]
   },
   "months": {
    "names": [
     "Ocak",
     "Şubat",
     "Mart",
     "Nisan",
     "Mayıs",
     "Haziran",
     "Temmuz",
     "Ağustos",
     "Eylül",
     "Ekim",
     "Kasım",
     "Aralık",
     ""
    ],
    "namesAbbr": [
     "Oca",
     "Şub",
     "Mar",
     "Nis",
     "May",
     "Haz",
     "Tem",
     "Ağu",
     "Eyl",
     "Eki",
     "Kas",
     "Ara",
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
