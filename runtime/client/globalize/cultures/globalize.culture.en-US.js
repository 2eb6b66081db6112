// English (United States): made by make-cultures.js from Node's locale data.
Globalize.addCultureInfo("en-US", "default", {
 "name": "en-US",
 "englishName": "English (United States)",
 "nativeName": "English (United States)",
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
    "AM",
    "am",
    "AM"
   ],
   "PM": [
    "PM",
    "pm",
    "PM"
   ],
   "patterns": {
    "d": "M/d/yyyy",
    "D": "MMMM d, yyyy",
    "t": "h:mm tt",
    "T": "h:mm:ss tt",
    "M": "MMMM d",
    "Y": "MMMM yyyy"
   }
  }
 }
});
