// Greek (Greece): made by make-cultures.js from Node's locale data.
Globalize.addCultureInfo("el-GR", "default", {
 "name": "el-GR",
 "englishName": "Greek (Greece)",
 "nativeName": "Ελληνικά (Ελλάδα)",
 "language": "el",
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
     "Κυριακή",
     "Δευτέρα",
     "Τρίτη",
     "Τετάρτη",
     "Πέμπτη",
     "Παρασκευή",
     "Σάββατο"
    ],
    "namesAbbr": [
     "Κυρ",
     "Δευ",
     "Τρί",
     "Τετ",
     "Πέμ",
     "Παρ",
     "Σάβ"
    ],
    "namesShort": [
     "Κυ",
     "Δε",
     "Τρ",
     "Τε",
     "Πέ",
     "Πα",
     "Σά"
    ]
   },
   "months": {
    "names": [
     "Ιανουαρίου",
     "Φεβρουαρίου",
     "Μαρτίου",
     "Απριλίου",
     "Μαΐου",
     "Ιουνίου",
     "Ιουλίου",
     "Αυγούστου",
     "Σεπτεμβρίου",
     "Οκτωβρίου",
     "Νοεμβρίου",
     "Δεκεμβρίου",
     ""
    ],
    "namesAbbr": [
     "Ιαν",
     "Φεβ",
     "Μαρ",
     "Απρ",
     "Μαΐ",
     "Ιουν",
     "Ιουλ",
     "Αυγ",
     "Σεπ",
     "Οκτ",
     "Νοε",
     "Δεκ",
     ""
    ]
   },
   "AM": [
    "π.μ.",
    "π.μ.",
    "Π.Μ."
   ],
   "PM": [
    "μ.μ.",
    "μ.μ.",
    "Μ.Μ."
   ],
   "patterns": {
    "d": "d/M/yyyy",
    "D": "d MMMM yyyy",
    "t": "h:mm tt",
    "T": "h:mm:ss tt",
    "M": "d MMMM",
    "Y": "MMMM yyyy"
   }
  }
 }
});
