// English (Canada): made by make-cultures.js from Node's locale data.
Globalize.addCultureInfo("en-CA", "default", {
 "name": "en-CA",
 "englishName": "English (Canada)",
 "nativeName": "English (Canada)",
 "language": "en",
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
     "Sunday",
     "Monday",
     "Tuesday",
     "Wednesday",
     "Thursday",
     "Friday",
     "Saturday"
    ],
    "namesAbbr": [
     "Sun",
     "Mon",
     "Tue",
     "Wed",
     "Thu",
     "Fri",
     "Sat"
    ],
    "namesShort": [
     "Su",
     "Mo",
     "Tu",
     "We",
     "Th",
     "Fr",
     "Sa"
    ]
   },
   "months": {
    "names": [
     "January",
     "February",
     "March",
     "April",
     "May",
     "June",
     "July",
     "August",
     "September",
     "October",
     "November",
     "December",
     ""
    ],
    "namesAbbr": [
     "Jan",
     "Feb",
     "Mar",
     "Apr",
     "May",
     "Jun",
     "Jul",
     "Aug",
     "Sep",
     "Oct",
     "Nov",
     "Dec",
     ""
    ]
   },
   "AM": [
    "a.m.",
    "a.m.",
    "A.M."
   ],
   "PM": [
    "p.m.",
    "p.m.",
    "P.M."
   ],
   "patterns": {
    "d": "yyyy-MM-dd",
    "D": "MMMM d, yyyy",
    "t": "h:mm tt",
    "T": "h:mm:ss tt",
    "M": "MMMM d",
    "Y": "MMMM yyyy"
   }
  }
 }
});
