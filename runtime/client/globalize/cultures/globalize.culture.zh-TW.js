// Chinese (Taiwan): made by make-cultures.js from Node's locale data.
Globalize.addCultureInfo("zh-TW", "default", {
 "name": "zh-TW",
 "englishName": "Chinese (Taiwan)",
 "nativeName": "中文（台灣）",
 "language": "zh",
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
     "星期日",
     "星期一",
     "星期二",
     "星期三",
     "星期四",
     "星期五",
     "星期六"
    ],
    "namesAbbr": [
     "週日",
     "週一",
     "週二",
     "週三",
     "週四",
     "週五",
     "週六"
    ],
    "namesShort": [
     "週日",
     "週一",
     "週二",
     "週三",
     "週四",
     "週五",
     "週六"
    ]
   },
   "months": {
    "names": [
     "1月",
     "2月",
     "3月",
     "4月",
     "5月",
     "6月",
     "7月",
     "8月",
     "9月",
     "10月",
     "11月",
     "12月",
     ""
    ],
    "namesAbbr": [
     "1月",
     "2月",
     "3月",
     "4月",
     "5月",
     "6月",
     "7月",
     "8月",
     "9月",
     "10月",
     "11月",
     "12月",
     ""
    ],
    "namesGenitive": [
     "1",
     "2",
     "3",
     "4",
     "5",
     "6",
     "7",
     "8",
     "9",
     "10",
     "11",
     "12",
     ""
    ]
   },
   "AM": [
    "上午",
    "上午",
    "上午"
   ],
   "PM": [
    "下午",
    "下午",
    "下午"
   ],
   "patterns": {
    "d": "yyyy/M/d",
    "D": "yyyy'年'M'月'd'日'",
    "t": "tth:mm",
    "T": "tth:mm:ss",
    "M": "M'月'd'日'",
    "Y": "yyyy'年'M'月'"
   }
  }
 }
});
