// Korean (South Korea): made by make-cultures.js from Node's locale data.
Globalize.addCultureInfo("ko-KR", "default", {
 "name": "ko-KR",
 "englishName": "Korean (South Korea)",
 "nativeName": "한국어(대한민국)",
 "language": "ko",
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
     "일요일",
     "월요일",
     "화요일",
     "수요일",
     "목요일",
     "금요일",
     "토요일"
    ],
    "namesAbbr": [
     "일",
     "월",
     "화",
     "수",
     "목",
     "금",
     "토"
    ],
    "namesShort": [
     "일",
     "월",
     "화",
     "수",
     "목",
     "금",
     "토"
    ]
   },
   "months": {
    "names": [
     "1월",
     "2월",
     "3월",
     "4월",
     "5월",
     "6월",
     "7월",
     "8월",
     "9월",
     "10월",
     "11월",
     "12월",
     ""
    ],
    "namesAbbr": [
     "1월",
     "2월",
     "3월",
     "4월",
     "5월",
     "6월",
     "7월",
     "8월",
     "9월",
     "10월",
     "11월",
     "12월",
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
    "d": "yyyy. M. d.",
    "D": "yyyy'년' M'월' d'일'",
    "t": "tt h:mm",
    "T": "tt h:mm:ss",
    "M": "M'월' d'일'",
    "Y": "yyyy'년' M'월'"
   }
  }
 }
});
