// Hindi (India): made by make-cultures.js from Node's locale data.
Globalize.addCultureInfo("hi-IN", "default", {
 "name": "hi-IN",
 "englishName": "Hindi (India)",
 "nativeName": "हिन्दी (भारत)",
 "language": "hi",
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
     "रविवार",
     "सोमवार",
     "मंगलवार",
     "बुधवार",
     "गुरुवार",
     "शुक्रवार",
     "शनिवार"
    ],
    "namesAbbr": [
     "रवि",
     "सोम",
     "मंगल",
     "बुध",
     "गुरु",
     "शुक्र",
     "शनि"
    ],
    "namesShort": [
     "रव",
     "सो",
     "मं",
     "बु",
     "गु",
     "शु",
     "शन"
    ]
   },
   "months": {
    "names": [
     "जनवरी",
     "फ़रवरी",
     "मार्च",
     "अप्रैल",
     "मई",
     "जून",
     "जुलाई",
     "अगस्त",
     "सितंबर",
     "अक्टूबर",
     "नवंबर",
     "दिसंबर",
     ""
    ],
    "namesAbbr": [
     "जन॰",
     "फ़र॰",
     "मार्च",
     "अप्रैल",
     "मई",
     "जून",
     "जुल॰",
     "अग॰",
     "सित॰",
     "अक्टू॰",
     "नव॰",
     "दिस॰",
     ""
    ]
   },
   "AM": [
    "am",
    "am",
    "AM"
   ],
   "PM": [
    "pm",
    "pm",
    "PM"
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
