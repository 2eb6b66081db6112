// Croatian (Croatia): made by make-cultures.js from Node's locale data.
Globalize.addCultureInfo("hr-HR", "default", {
 "name": "hr-HR",
 "englishName": "Croatian (Croatia)",
 "nativeName": "hrvatski (Hrvatska)",
 "language": "hr",
 "isRTL": false,
 "numberFormat": {
  "-": "−",
  ",": ".",
  ".": ","
 },
 "calendars": {
  "standard": {
   "firstDay": 1,
   "days": {
    "names": [
     "nedjelja",
     "ponedjeljak",
     "utorak",
     "srijeda",
     "četvrtak",
     "petak",
     "subota"
    ],
    "namesAbbr": [
     "ned",
     "pon",
     "uto",
     "sri",
     "čet",
     "pet",
     "sub"
    ],
    "namesShort": [
     "ne",
     "po",
     "ut",
     "sr",
     "če",
     "pe",
     "su"
    ]
   },
   "months": {
    "names": [
     "siječanj",
     "veljača",
     "ožujak",
     "travanj",
     "svibanj",
     "lipanj",
     "srpanj",
     "kolovoz",
     "rujan",
     "listopad",
     "studeni",
     "prosinac",
     ""
    ],
    "namesAbbr": [
     "sij",
     "velj",
     "ožu",
     "tra",
     "svi",
     "lip",
     "srp",
     "kol",
     "ruj",
     "lis",
     "stu",
     "pro",
     ""
    ],
    "namesGenitive": [
     "siječnja",
     "veljače",
     "ožujka",
     "travnja",
     "svibnja",
     "lipnja",
     "srpnja",
     "kolovoza",
     "rujna",
     "listopada",
     "studenoga",
     "prosinca",
     ""
    ]
   },
   "AM": null,
   "PM": null,
   "patterns": {
    "d": "dd. MM. yyyy.",
    "D": "d. MMMM yyyy.",
    "t": "HH:mm",
    "T": "HH:mm:ss",
    "M": "d. MMMM",
    "Y": "MMMM yyyy."
   }
  }
 }
});
