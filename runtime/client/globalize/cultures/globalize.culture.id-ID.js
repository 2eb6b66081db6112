// Indonesian (Indonesia): made by make-cultures.js from Node's locale data.
Globalize.addCultureInfo("id-ID", "default", {
 "name": "id-ID",
 "englishName": "Indonesian (Indonesia)",
 "nativeName": "Indonesia (Indonesia)",
 "language": "id",
 "isRTL": false,
 "numberFormat": {
  "-": "-",
  ",": ".",
  ".": ","
 },
 "calendars": {
  "standard": {
   "firstDay": 0,
   "days": {
    "names": [
     "Minggu",
     "Senin",
     "Selasa",
     "Rabu",
     "Kamis",
     "Jumat",
     "Sabtu"
    ],
    "namesAbbr": [
     "Min",
     "Sen",
     "Sel",
     "Rab",
     "Kam",
     "Jum",
     "Sab"
    ],
    "namesShort": [
     "Mi",
     "Se",
     "Se",
     "Ra",
     "Ka",
     "Ju",
     "Sa"
    ]
   },
   "months": {
    "names": [
     "Januari",
     "Februari",
     "Maret",
     "April",
     "Mei",
     "Juni",
     "Juli",
     "Agustus",
     "September",
     "Oktober",
     "November",
     "Desember",
     ""
    ],
    "namesAbbr": [
     "Jan",
     "Feb",
     "Mar",
     "Apr",
     "Mei",
     "Jun",
     "Jul",
     "Agu",
     "Sep",
     "Okt",
     "Nov",
     "Des",
     ""
    ]
   },
   "AM": null,
   "PM": null,
   "patterns": {
    "d": "dd/MM/yyyy",
    "D": "d MMMM yyyy",
    "t": "HH.mm",
    "T": "HH.mm.ss",
    "M": "d MMMM",
    "Y": "MMMM yyyy"
   }
  }
 }
});
