// Chinese (China): made by make-cultures.js from Node's locale data.
Globalize.addCultureInfo("zh-CN", "default", {
 "name": "zh-CN",
 "englishName": "Chinese (China)",
 "nativeName": "中文（中国）",
 "language": "zh",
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
     "星期日",
     "星期一",
     "星期二",
     "星期三",
     "星期四",
     "星期五",
     "星期六"
    ],
    "namesAbbr": [
     "周日",
     "周一",
     "周二",
     "周三",
     "周四",
     "周五",
     "周六"
    ],
    "namesShort": [
     "周日",
     "周一",
     "周二",
     "周三",
     "周四",
     "周五",
     "周六"
    ]
   },
   "months": {
    "names": [
     "一月",
     "二月",
     "三月",
     "四月",
     "五月",
     "六月",
     "七月",
     "八月",
     "九月",
     "十月",
     "十一月",
     "十二月",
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
   "AM": null,
   "PM": null,
   "patterns": {
    "d": "yyyy/M/d",
    "D": "yyyy'年'M'月'd'日'",
    "t": "HH:mm",
    "T": "HH:mm:ss",
    "M": "M'月'd'日'",
    "Y": "yyyy'年'M'月'"
   }
  }
 }
});
