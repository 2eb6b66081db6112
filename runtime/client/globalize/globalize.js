/*
 * Cultures of generated form pages: names of days and months, date patterns,
 * the first day of the week and the number separators of a locale, and the
 * reading and writing of dates and numbers in them.
 *
 *   Globalize.culture('de-DE');                          choose the page's culture
 *   Globalize.culture().calendars.standard.patterns.d    its short date pattern
 *   Globalize.culture().calendars.standard.firstDay      0 Sunday ... 6 Saturday
 *   Globalize.format(date, 'd')                          "05.03.2026"
 *   Globalize.parseDate('5.3.2026', 'dd.MM.yyyy')        a Date, or null
 *   Globalize.parseFloat('1.234,5')                      1234.5, or NaN
 *   Globalize.formatNumber(1234.5)                       "1.234,5"
 *
 * Culture files (cultures/globalize.culture.NAME.js) add their culture with
 * Globalize.addCultureInfo. Pattern letters: d dd ddd dddd (day, day name),
 * M MM MMM MMMM (month, month name), yy yyyy, h hh H HH, m mm, s ss, tt;
 * text between single quotes, and any other character, stands for itself.
 */
(function(window) {
'use strict';

function extend(target, source)
{
    for (var key in source) {
        if (!Object.prototype.hasOwnProperty.call(source, key))
            continue;
        var value = source[key];
        if (value && typeof value === 'object' && !Array.isArray(value))
            target[key] = extend(target[key] && typeof target[key] === 'object' ? target[key] : {}, value);
        else
            target[key] = Array.isArray(value) ? value.slice() : value;
    }
    return target;
}

var english = {
    name : 'en',
    englishName : 'English',
    nativeName : 'English',
    language : 'en',
    isRTL : false,
    numberFormat : {'-' : '-', ',' : ',', '.' : '.'},
    calendars : {
        standard : {
            firstDay : 0,
            days : {
                names : [ 'Sunday', 'Monday', 'Tuesday', 'Wednesday', 'Thursday', 'Friday', 'Saturday' ],
                namesAbbr : [ 'Sun', 'Mon', 'Tue', 'Wed', 'Thu', 'Fri', 'Sat' ],
                namesShort : [ 'Su', 'Mo', 'Tu', 'We', 'Th', 'Fr', 'Sa' ]
            },
            months : {
                names : [ 'January', 'February', 'March', 'April', 'May', 'June', 'July', 'August', 'September',
                          'October', 'November', 'December', '' ],
                namesAbbr : [ 'Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Oct', 'Nov', 'Dec', '' ]
            },
            AM : [ 'AM', 'am', 'AM' ],
            PM : [ 'PM', 'pm', 'PM' ],
            patterns : {
                d : 'M/d/yyyy',
                D : 'dddd, MMMM dd, yyyy',
                t : 'h:mm tt',
                T : 'h:mm:ss tt',
                M : 'MMMM dd',
                Y : 'yyyy MMMM'
            }
        }
    }
};

var Globalize = {cultures : {'default' : english, en : english}, cultureSelector : 'en'};

// A copy of the base culture ("default" when none is named) with the info laid over it.
Globalize.addCultureInfo = function(name, base, info) {
    if (info === undefined && typeof base === 'object') {
        info = base;
        base = 'default';
    }
    var from = Globalize.cultures[base] || Globalize.cultures['default'];
    var culture = extend(extend({}, from), info || {});
    culture.name = name;
    Globalize.cultures[name] = culture;
    return culture;
};

// The culture of that name (exact, then without regard to case, then its
// language alone), or null.
Globalize.findClosestCulture = function(name) {
    if (name && typeof name === 'object')
        return name;
    if (!name)
        return Globalize.cultures[Globalize.cultureSelector] || Globalize.cultures['default'];
    name = String(name);
    if (Globalize.cultures[name])
        return Globalize.cultures[name];
    var key;
    for (key in Globalize.cultures)
        if (key.toLowerCase() === name.toLowerCase())
            return Globalize.cultures[key];
    var language = name.split('-')[0].toLowerCase();
    for (key in Globalize.cultures)
        if (Globalize.cultures[key].language === language || key.toLowerCase() === language)
            return Globalize.cultures[key];
    return null;
};

// With a name: makes that culture (or the closest one) the page's. Returns the page's culture.
Globalize.culture = function(selector) {
    if (selector !== undefined) {
        var found = Globalize.findClosestCulture(selector);
        if (found)
            Globalize.cultureSelector = found.name;
    }
    return Globalize.findClosestCulture(Globalize.cultureSelector) || Globalize.cultures['default'];
};

function calendar(culture)
{
    return culture.calendars.standard;
}

// Pattern letters and literal text, in order.
function tokens(pattern)
{
    var found = [];
    var re = /'((?:[^']|'')*)'|(dddd|ddd|dd|d|MMMM|MMM|MM|M|yyyy|yyy|yy|y|HH|H|hh|h|mm|m|ss|s|tt|t)|\\(.)|([\s\S])/g;
    var m;
    while ((m = re.exec(pattern)) !== null) {
        if (m[2])
            found.push({field : m[2]});
        else
            found.push({text : m[1] !== undefined ? m[1].replace(/''/g, '\'') : (m[3] !== undefined ? m[3] : m[4])});
    }
    return found;
}

function pad(n, width)
{
    var s = String(n);
    while (s.length < width)
        s = '0' + s;
    return s;
}

function namedPattern(culture, format)
{
    var patterns = calendar(culture).patterns;
    return format && format.length === 1 && patterns[format] ? patterns[format] : (format || patterns.d);
}

function formatDate(date, format, culture)
{
    var cal = calendar(culture);
    var pattern = namedPattern(culture, format);
    var list = tokens(pattern);
    var hasDay = false;
    var i;
    for (i = 0; i < list.length; ++i)
        if (list[i].field === 'd' || list[i].field === 'dd')
            hasDay = true;
    var monthNames = hasDay && cal.months.namesGenitive ? cal.months.namesGenitive : cal.months.names;
    var out = '';
    for (i = 0; i < list.length; ++i) {
        var t = list[i];
        if (t.text !== undefined) {
            out += t.text;
            continue;
        }
        var hours = date.getHours();
        switch (t.field) {
        case 'd': out += date.getDate(); break;
        case 'dd': out += pad(date.getDate(), 2); break;
        case 'ddd': out += cal.days.namesAbbr[date.getDay()]; break;
        case 'dddd': out += cal.days.names[date.getDay()]; break;
        case 'M': out += date.getMonth() + 1; break;
        case 'MM': out += pad(date.getMonth() + 1, 2); break;
        case 'MMM': out += cal.months.namesAbbr[date.getMonth()]; break;
        case 'MMMM': out += monthNames[date.getMonth()]; break;
        case 'y': out += date.getFullYear() % 100; break;
        case 'yy': out += pad(date.getFullYear() % 100, 2); break;
        case 'yyy':
        case 'yyyy': out += pad(date.getFullYear(), 4); break;
        case 'H': out += hours; break;
        case 'HH': out += pad(hours, 2); break;
        case 'h': out += (hours % 12) || 12; break;
        case 'hh': out += pad((hours % 12) || 12, 2); break;
        case 'm': out += date.getMinutes(); break;
        case 'mm': out += pad(date.getMinutes(), 2); break;
        case 's': out += date.getSeconds(); break;
        case 'ss': out += pad(date.getSeconds(), 2); break;
        case 't':
        case 'tt':
            var designator = hours < 12 ? cal.AM : cal.PM;
            out += designator ? (t.field === 't' ? designator[0].charAt(0) : designator[0]) : '';
            break;
        }
    }
    return out;
}

function escapeRegExp(text)
{
    return String(text).replace(/[.*+?^${}()|[\]\\\/]/g, '\\$&');
}

function nameAlternatives(lists)
{
    var all = [];
    for (var l = 0; l < lists.length; ++l)
        for (var i = 0; lists[l] && i < lists[l].length; ++i)
            if (lists[l][i])
                all.push(escapeRegExp(lists[l][i]));
    all.sort(function(a, b) { return b.length - a.length; });
    return '(' + all.join('|') + ')';
}

function indexOfName(lists, text, modulo)
{
    text = text.toLowerCase();
    for (var l = 0; l < lists.length; ++l)
        for (var i = 0; lists[l] && i < lists[l].length; ++i)
            if (lists[l][i] && lists[l][i].toLowerCase() === text)
                return i % modulo;
    return -1;
}

// The date the text gives in the pattern, or null when it does not match
// or names no real day. Numbers may have one digit less than the pattern.
function parseExact(text, format, culture)
{
    var cal = calendar(culture);
    var months = [ cal.months.names, cal.months.namesAbbr, cal.months.namesGenitive ];
    var days = [ cal.days.names, cal.days.namesAbbr ];
    var list = tokens(namedPattern(culture, format));
    var regex = '';
    var fields = [];
    for (var i = 0; i < list.length; ++i) {
        var t = list[i];
        if (t.text !== undefined) {
            regex += /\s/.test(t.text) ? '\\s*' : escapeRegExp(t.text);
            continue;
        }
        var f = t.field;
        if (f === 'MMM' || f === 'MMMM')
            regex += nameAlternatives(months);
        else if (f === 'ddd' || f === 'dddd')
            regex += nameAlternatives(days);
        else if (f === 'tt' || f === 't')
            regex += '(' + [ cal.AM ? cal.AM.join('|') : 'AM', cal.PM ? cal.PM.join('|') : 'PM' ].join('|') + ')';
        else if (f === 'yyyy' || f === 'yyy')
            regex += '(\\d{4})';
        else if (f === 'yy' || f === 'y')
            regex += '(\\d{2})';
        else
            regex += '(\\d{1,2})';
        fields.push(f);
    }
    var m = new RegExp('^\\s*' + regex + '\\s*$', 'i').exec(String(text));
    if (!m)
        return null;
    var year = null;
    var month = null;
    var day = null;
    var hour = 0;
    var minute = 0;
    var second = 0;
    var pm = null;
    for (var k = 0; k < fields.length; ++k) {
        var value = m[k + 1];
        switch (fields[k]) {
        case 'yyyy': case 'yyy': year = +value; break;
        case 'yy': case 'y': year = +value + (+value <= 29 ? 2000 : 1900); break;
        case 'M': case 'MM': month = +value - 1; break;
        case 'MMM': case 'MMMM': month = indexOfName(months, value, 13); break;
        case 'd': case 'dd': day = +value; break;
        case 'H': case 'HH': case 'h': case 'hh': hour = +value; break;
        case 'm': case 'mm': minute = +value; break;
        case 's': case 'ss': second = +value; break;
        case 't': case 'tt': pm = indexOfName([ cal.PM || [ 'PM' ] ], value, 3) >= 0; break;
        }
    }
    if (pm !== null)
        hour = (hour % 12) + (pm ? 12 : 0);
    if (year === null || month === null || month < 0 || month > 11 || day === null)
        return null;
    var date = new Date(year, month, day, hour, minute, second);
    date.setFullYear(year);
    if (date.getFullYear() !== year || date.getMonth() !== month || date.getDate() !== day)
        return null;
    return date;
}

// formats: a pattern, a letter of the culture's patterns or a list of them;
// by default the culture's patterns.
Globalize.parseDate = function(value, formats, cultureSelector) {
    var culture = Globalize.findClosestCulture(cultureSelector) || Globalize.culture();
    if (value === null || value === undefined || String(value).replace(/\s/g, '') === '')
        return null;
    var list = formats === undefined || formats === null ? [] : (Array.isArray(formats) ? formats : [ formats ]);
    if (!list.length) {
        var patterns = calendar(culture).patterns;
        for (var p in patterns)
            list.push(patterns[p]);
    }
    for (var i = 0; i < list.length; ++i) {
        var date = parseExact(value, list[i], culture);
        if (date)
            return date;
    }
    return null;
};

function formatNumber(value, format, culture)
{
    var nf = culture.numberFormat;
    var kind = (format || 'n').charAt(0).toLowerCase();
    var digits = format && format.length > 1 ? parseInt(format.substring(1), 10) : (kind === 'd' ? 0 : 2);
    if (kind === 'd')
        value = Math.round(value);
    var negative = value < 0;
    var text = Math.abs(value).toFixed(isNaN(digits) ? 2 : digits);
    var parts = text.split('.');
    var whole = parts[0];
    if (kind !== 'd') {
        var grouped = '';
        while (whole.length > 3) {
            grouped = nf[','] + whole.slice(-3) + grouped;
            whole = whole.slice(0, -3);
        }
        whole += grouped;
    }
    return (negative ? nf['-'] : '') + whole + (parts[1] ? nf['.'] + parts[1] : '');
}

Globalize.format = function(value, format, cultureSelector) {
    var culture = Globalize.findClosestCulture(cultureSelector) || Globalize.culture();
    if (value instanceof Date)
        return isNaN(value.getTime()) ? '' : formatDate(value, format, culture);
    if (typeof value === 'number')
        return formatNumber(value, format, culture);
    return String(value);
};

// The currency signs a number may carry (with up to two capitals glued
// before, as "R$" or "US$"), and the signs that stand for minus.
var CURRENCY = '(?:[A-Z]{0,2}[$\u00a2-\u00a5\u058f\u060b\u07fe\u07ff\u09f2\u09f3\u09fb\u0af1\u0bf9\u0e3f\u17db' +
               '\u20a0-\u20c0\ua838\ufdfc\ufe69\uff04\uffe0\uffe1\uffe5\uffe6])';
var BLANK = '[\\s\u00a0\u202f]';
var NUMBER_PARTS = new RegExp('^([+\\-\u2212]?)(?:(' + CURRENCY + ')' + BLANK + '*([+\\-\u2212]?))?(.*?)(' + BLANK + '*' +
                              CURRENCY + ')?$');

// The number the text writes in the culture, or NaN: one sign (-, U+2212 or
// +) before it, a currency sign before (the sign before or after it) or
// after it; its group separator only between groups of three digits, the
// first of them not "0"; its decimal sign only once, with digits after it.
// So a text is read one way or not at all: "12.5" is no number in a culture
// that writes "12,5" (it is not "125"), nor is "0.250" there. The form
// processor and the designer read numbers by the same rules.
function readNumber(value, nf)
{
    var s = String(value === null || value === undefined ? '' : value).replace(/^[\s\u00a0\u202f]+|[\s\u00a0\u202f]+$/g, '');
    var m = NUMBER_PARTS.exec(s);
    if (!m || (m[1] && m[3]) || (m[2] && m[5]))
        return NaN;
    var sign = m[1] || m[3] || '';
    var body = m[4];
    var group = nf[','];
    // A culture whose group separator is a blank also takes the narrow and no-break blanks.
    if (/\s/.test(group) || group === '\u00a0' || group === '\u202f') {
        body = body.replace(/[\s\u00a0\u202f]/g, ' ');
        group = ' ';
    }
    var parts = body.split(nf['.']);
    if (parts.length > 2)
        return NaN;
    var whole = parts[0];
    var fraction = parts.length > 1 ? parts[1] : '';
    if (whole.indexOf(group) >= 0) {
        var groups = whole.split(group);
        if (!/^[1-9]\d{0,2}$/.test(groups[0]))
            return NaN;
        for (var i = 1; i < groups.length; ++i)
            if (!/^\d{3}$/.test(groups[i]))
                return NaN;
        whole = groups.join('');
    }
    if (!/^\d*$/.test(whole) || !/^\d*$/.test(fraction) || (whole === '' && fraction === '') ||
        (parts.length > 1 && fraction === ''))
        return NaN;
    return parseFloat((sign === '+' ? '' : sign ? '-' : '') + (whole === '' ? '0' : whole) + '.' +
                      (fraction === '' ? '0' : fraction));
}

Globalize.parseFloat = function(value, radix, cultureSelector) {
    if (typeof radix !== 'number')
        cultureSelector = radix;
    var culture = Globalize.findClosestCulture(cultureSelector) || Globalize.culture();
    return readNumber(value, culture.numberFormat);
};

// The number as the culture writes it, with its digits after the decimal
// sign as the number has them (at most ten): 1234.5 is "1.234,5" in German.
Globalize.formatNumber = function(value, cultureSelector) {
    var culture = Globalize.findClosestCulture(cultureSelector) || Globalize.culture();
    var text = String(parseFloat(Math.abs(value).toFixed(10)));
    if (/e/i.test(text))
        return String(value);
    var dot = text.indexOf('.');
    var digits = dot < 0 ? 0 : text.length - dot - 1;
    return formatNumber(value, 'n' + digits, culture);
};

Globalize.parseInt = function(value, radix, cultureSelector) {
    var n = Globalize.parseFloat(value, radix, cultureSelector);
    return isNaN(n) ? NaN : (n < 0 ? Math.ceil(n) : Math.floor(n));
};

Globalize.addCultureInfo('en-US', 'default', {englishName : 'English (United States)'});
window.Globalize = Globalize;
})(typeof window !== 'undefined' ? window : this);
