// Japanese (Japan): made by make-cultures.js from Node's locale data.
Globalize.addCultureInfo("ja-JP", "default", {
 "name": "ja-JP",
 "englishName": "Japanese (Japan)",
 "nativeName": "日本語 (日本)",
 "language": "ja",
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
     "日曜日",
     "月曜日",
     "火曜日",
     "水曜日",
     "木曜日",
     "金曜日",
     "土曜日"
    ],
    "namesAbbr": [
     "日",
     "月",
     "火",
     "水",
     "木",
     "金",
     "土"
    ],
    "namesShort": [
     "日",
     "月",
     "火",
     "水",
     "木",
     "金",
     "土"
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
   "AM": null,
   "PM": null,
   "patterns": {
    "d": "yyyy/MM/dd",
    "D": "yyyy'年'M'月'd'日'",
    "t": "H:mm",
    "T": "H:mm:ss",
    "M": "M'月'd'日'",
    "Y": "yyyy'年'M'月'"
   }
  }
 }
});
