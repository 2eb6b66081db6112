// English (New Zealand): made by make-cultures.js from Node's locale data.
Globalize.addCultureInfo("en-NZ", "default", {
 "name": "en-NZ",
 "englishName": "English (New Zealand)",
 "nativeName": "English (New Zealand)",
 "language": "en",
 "isRTL": false,
 "numberFormat": {
  "-": "-",
  ",": ",",
  ".": "."
 },
 "calendars": {
  "standard": {
   "firstDay": 1,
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
