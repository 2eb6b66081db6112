// Hebrew (Israel): made by make-cultures.js from Node's locale data.
Globalize.addCultureInfo("he-IL", "default", {
 "name": "he-IL",
 "englishName": "Hebrew (Israel)",
 "nativeName": "עברית (ישראל)",
 "language": "he",
 "isRTL": true,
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
     "יום ראשון",
     "יום שני",
     "יום שלישי",
     "יום רביעי",
     "יום חמישי",
     "יום שישי",
     "יום שבת"
    ],
    "namesAbbr": [
     "יום א׳",
     "יום ב׳",
     "יום ג׳",
     "יום ד׳",
     "יום ה׳",
     "יום ו׳",
     "שבת"
    ],
    "namesShort": [
     "יו",
     "יו",
     "יו",
     "יו",
     "יו",
     "יו",
     "שב"
    ]
   },
   "months": {
    "names": [
     "ינואר",
     "פברואר",
     "מרץ",
     "אפריל",
     "מאי",
     "יוני",
     "יולי",
     "אוגוסט",
     "ספטמבר",
     "אוקטובר",
     "נובמבר",
     "דצמבר",
     ""
    ],
    "namesAbbr": [
     "ינו׳",
     "פבר׳",
     "מרץ",
     "אפר׳",
     "מאי",
     "יוני",
     "יולי",
     "אוג׳",
     "ספט׳",
     "אוק׳",
     "נוב׳",
     "דצמ׳",
     ""
    ]
   },
   "AM": null,
   "PM": null,
   "patterns": {
    "d": "d.M.yyyy",
    "D": "d 'ב'MMMM yyyy",
    "t": "H:mm",
    "T": "H:mm:ss",
    "M": "d 'ב'MMMM",
    "Y": "MMMM yyyy"
   }
  }
 }
});
