// English (United Kingdom): made by make-cultures.js from Node's locale data.
Globalize.addCultureInfo("en-GB", "default", {
 "name": "en-GB",
 "englishName": "English (United Kingdom)",
 "nativeName": "English (United Kingdom)",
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
   "AM": null,
   "PM": null,
   "patterns": {
    "d": "dd/MM/yyyy",
    "D": "d MMMM yyyy",
    "t": "HH:mm",
    "T": "HH:mm:ss",
    "M": "d MMMM",
    "Y": "MMMM yyyy"
   }
  }
 }
});
