// Writes the culture files of the globalization script and the locale list
// of the form designer from Node's locale data (Intl), for the locales named
// in locales.txt:
//   cultures/globalize.culture.NAME.js  Globalize.addCultureInfo(NAME, ...)
//   langfile.csv                        name, display name, first day of the
//                                       week (0 Sunday), short date pattern
// The files are kept in the repository, so neither the program nor a build
// needs Node:
//   node make-cultures.js
'use strict';

const fs = require('fs');
const path = require('path');

const here = __dirname;
// Day, month and hour of one digit show whether a culture writes two.
const sample = new Date(Date.UTC(2026, 2, 5, 9, 7, 9));

function formatter(locale, options) {
  return new Intl.DateTimeFormat(locale, Object.assign({ timeZone: 'UTC', calendar: 'gregory', numberingSystem: 'latn' }, options));
}

// Text between the parts of a date: bidirectional marks dropped, letters
// quoted (a letter of a pattern is a field, not text).
function literal(text) {
  const clean = text.replace(/[\u200e\u200f\u061c]/g, '').replace(/\u202f|\u00a0/g, ' ');
  return clean.replace(/[A-Za-z\u00c0-\uffff]+/g, (word) => "'" + word + "'");
}

// A date or time pattern in Globalize's letters from the parts Intl gives.
function pattern(locale, options) {
  const format = formatter(locale, options);
  const hour12 = !!format.resolvedOptions().hour12;
  return format.formatToParts(sample).map((part) => {
    const value = part.value;
    switch (part.type) {
      case 'year':
        return 'yyyy';
      case 'month': {
        const digits = /^\d+/.exec(value);
        if (digits)
          return (digits[0].length > 1 ? 'MM' : 'M') + literal(value.slice(digits[0].length));
        return options.month === 'short' || options.dateStyle === 'medium' ? 'MMM' : 'MMMM';
      }
      case 'day': {
        const digits = /^\d+/.exec(value);
        return (digits && digits[0].length > 1 ? 'dd' : 'd') + literal(value.slice(digits ? digits[0].length : 0));
      }
      case 'weekday':
        return 'dddd';
      case 'hour':
        return (hour12 ? 'h' : 'H').repeat(value.length > 1 ? 2 : 1);
      case 'minute':
        return 'mm';
      case 'second':
        return 'ss';
      case 'dayPeriod':
        return 'tt';
      default:
        return literal(value);
    }
  }).join('').trim();
}

function names(locale, options, count, date) {
  const format = formatter(locale, options);
  const list = [];
  for (let i = 0; i < count; i++)
    list.push(format.format(date(i)));
  return list;
}

function partNames(locale, options, type, count, date) {
  const format = formatter(locale, options);
  const list = [];
  for (let i = 0; i < count; i++)
    list.push(format.formatToParts(date(i)).find((p) => p.type === type).value);
  return list;
}

function firstDay(locale) {
  const l = new Intl.Locale(locale);
  const info = typeof l.getWeekInfo === 'function' ? l.getWeekInfo() : l.weekInfo;
  return info ? info.firstDay % 7 : 0;
}

function culture(locale) {
  const sunday = (i) => new Date(Date.UTC(2026, 0, 4 + i));
  const month = (i) => new Date(Date.UTC(2026, i, 15));
  const numberParts = new Intl.NumberFormat(locale, { numberingSystem: 'latn' }).formatToParts(-1234567.5);
  const numberPart = (type, fallback) => (numberParts.find((p) => p.type === type) || { value: fallback }).value;
  const hour12 = formatter(locale, { hour: 'numeric' }).resolvedOptions().hour12;
  const periods = hour12 ? partNames(locale, { hour: 'numeric', hour12: true }, 'dayPeriod', 2, (i) => new Date(Date.UTC(2026, 0, 1, i ? 15 : 3))) : null;
  const monthNames = names(locale, { month: 'long' }, 12, month);
  const genitive = partNames(locale, { day: 'numeric', month: 'long' }, 'month', 12, month);
  const info = {
    name: locale,
    englishName: new Intl.DisplayNames(['en'], { type: 'language', languageDisplay: 'standard' }).of(locale),
    nativeName: new Intl.DisplayNames([locale], { type: 'language', languageDisplay: 'standard' }).of(locale),
    language: new Intl.Locale(locale).language,
    isRTL: ['ar', 'he', 'fa', 'ur'].includes(new Intl.Locale(locale).language),
    numberFormat: {
      '-': numberPart('minusSign', '-').replace(/[\u200e\u200f\u061c]/g, ''),
      ',': numberPart('group', ','),
      '.': numberPart('decimal', '.'),
    },
    calendars: {
      standard: {
        firstDay: firstDay(locale),
        days: {
          names: names(locale, { weekday: 'long' }, 7, sunday),
          namesAbbr: names(locale, { weekday: 'short' }, 7, sunday),
          namesShort: names(locale, { weekday: 'short' }, 7, sunday).map((n) => Array.from(n.replace(/\.$/, '')).slice(0, 2).join('')),
        },
        months: {
          names: monthNames.concat(['']),
          namesAbbr: names(locale, { month: 'short' }, 12, month).concat(['']),
        },
        AM: periods ? [periods[0], periods[0].toLowerCase(), periods[0].toUpperCase()] : null,
        PM: periods ? [periods[1], periods[1].toLowerCase(), periods[1].toUpperCase()] : null,
        patterns: {
          d: pattern(locale, { dateStyle: 'short' }),
          D: pattern(locale, { dateStyle: 'long' }),
          t: pattern(locale, { timeStyle: 'short' }),
          T: pattern(locale, { timeStyle: 'medium' }),
          M: pattern(locale, { month: 'long', day: 'numeric' }),
          Y: pattern(locale, { month: 'long', year: 'numeric' }),
        },
      },
    },
  };
  if (genitive.join() !== monthNames.join())
    info.calendars.standard.months.namesGenitive = genitive.concat(['']);
  return info;
}

function csvField(text) {
  const s = String(text);
  return /[",\r\n]/.test(s) ? '"' + s.replace(/"/g, '""') + '"' : s;
}

const locales = fs.readFileSync(path.join(here, 'locales.txt'), 'utf8').split(/\r?\n/)
  .map((line) => line.trim()).filter((line) => line !== '' && !line.startsWith('#'));
const rows = [];
for (const locale of locales) {
  const info = culture(locale);
  const file = path.join(here, 'cultures', 'globalize.culture.' + locale + '.js');
  fs.writeFileSync(file, '// ' + info.englishName + ': made by make-cultures.js from Node\'s locale data.\n' +
    'Globalize.addCultureInfo(' + JSON.stringify(locale) + ', "default", ' + JSON.stringify(info) + ');\n');
  rows.push([locale, info.englishName, info.calendars.standard.firstDay, info.calendars.standard.patterns.d].map(csvField).join(','));
}
fs.writeFileSync(path.join(here, 'langfile.csv'), rows.join('\r\n') + '\r\n');
process.stdout.write('wrote ' + locales.length + ' cultures\n');
