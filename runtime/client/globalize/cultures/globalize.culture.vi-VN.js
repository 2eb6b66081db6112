// Vietnamese (Vietnam): made by make-cultures.js from Node's locale data.
Globalize.addCultureInfo("vi-VN", "default", {
 "name": "vi-VN",
 "englishName": "Vietnamese (Vietnam)",
 "nativeName": "Tiếng Việt (Việt Nam)",
 "language": "vi",
 "isRTL": false,
 "numberFormat": {
  "-": "-",
  ",": ".",
  ".": ","
 },
 "calendars": {
  "standard": {
   "firstDay": 1,
   "days": {
    "names": [
     "Chủ Nhật",
     "Thứ Hai",
     "Thứ Ba",
     "Thứ Tư",
     "Thứ Năm",
     "Thứ Sáu",
     "Thứ Bảy"
    ],
    "namesAbbr": [
     "CN",
     "Thứ 2",
     "Thứ 3",
     "Thứ 4",
     "Thứ 5",
     "Thứ 6",
     "Thứ 7"
    ],
    "namesShort": [
     "CN",
     "Th",
     "Th",
     "Th",
     "Th",
     "Th",
     "Th"
    ]
   },
   "months": {
    "names": [
     "Tháng 1",
     "Tháng 2",
     "Tháng 3",
     "Tháng 4",
     "Tháng 5",
     "Tháng 6",
     "Tháng 7",
     "Tháng 8",
     "Tháng 9",
     "Tháng 10",
     "Tháng 11",
     "Tháng 12",
     ""
    ],
    "namesAbbr": [
     "Tháng 1",
     "Tháng 2",
     "Tháng 3",
     "Tháng 4",
     "Tháng 5",
     "Tháng 6",
     "Tháng 7",
     "Tháng 8",
     "Tháng 9",
     "Tháng 10",
     "Tháng 11",
     "Tháng 12",
     ""
    ],
    "namesGenitive": [
     "tháng 1",
     "tháng 2",
     "tháng 3",
     "tháng 4",
     "tháng 5",
     "tháng 6",
     "tháng 7",
     "tháng 8",
     "tháng 9",
     "tháng 10",
     "tháng 11",
     "tháng 12",
     ""
    ]
   },
   "AM": null,
   "PM": null,
   "patterns": {
    "d": "d/M/yyyy",
    "D": "d MMMM, yyyy",
    "t": "HH:mm",
    "T": "HH:mm:ss",
    "M": "d MMMM",
    "Y": "MMMM 'năm' yyyy"
   }
  }
 }
});
