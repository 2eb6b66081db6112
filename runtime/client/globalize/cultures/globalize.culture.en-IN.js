// English (India): made by make-cultures.js from Node's locale data.
Globalize.addCultureInfo("en-IN", "default", {
 "name": "en-IN",
 "englishName": "English (India)",
 "nativeName": "English (India)",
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
     "Sept",
     "Oct",
     "Nov",
     "Dec",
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
    "d": "dd/MM/yyyy",
    "D": "d MMMM yyyy",
    "t": "h:mm tt",
    "T": "h:mm:ss tt",
    "M": "d MMMM",
    "Y": "MMMM yyyy"
   }
  }
 }
});
