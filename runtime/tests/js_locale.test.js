// The locale scripts of generated pages: the culture files and the designer's
// locale list, the globalization script's reading and writing of dates and
// numbers, the calendar's date arithmetic and pattern conversion, and the
// old-browser picture fix. Plain node: node js_locale.test.js
'use strict';

const assert = require('assert');
const fs = require('fs');
const path = require('path');
const vm = require('vm');
const {loadScripts, makeEvent, makeForm, run} = require('./js_dom_stub');

const globalizeDir = path.join(__dirname, '..', 'client', 'globalize');

// A window with the globalization script and, by name, culture files.
function withCultures(...names)
{
    const window = loadScripts([ 'globalize/globalize.js', 'jquery.zun.number.js' ]);
    for (const name of names)
        loadCulture(window, name);
    return window;
}

function loadCulture(window, name)
{
    const file = path.join(globalizeDir, 'cultures', 'globalize.culture.' + name + '.js');
    vm.runInContext(fs.readFileSync(file, 'utf8'), vm.createContext(window), {filename : file});
}

// Rows of the locale list, read as the designer reads CSV (quoted fields).
function langfileRows()
{
    const text = fs.readFileSync(path.join(globalizeDir, 'langfile.csv'), 'utf8');
    return text.split(/\r?\n/).filter((line) => line !== '').map((line) => {
        const fields = [];
        const re = /("(?:[^"]|"")*"|[^,]*)(,|$)/g;
        let m;
        while ((m = re.exec(line)) !== null) {
            fields.push(m[1].startsWith('"') ? m[1].slice(1, -1).replace(/""/g, '"') : m[1]);
            if (m[2] === '')
                break;
        }
        return fields;
    });
}

function ymd(date)
{
    return date ? [ date.getFullYear(), date.getMonth() + 1, date.getDate() ].join('-') : null;
}

run([
    [
        'every locale of the list has four columns and a culture file that agrees with it',
        () => {
            const rows = langfileRows();
            assert.ok(rows.length >= 40, 'locales listed: ' + rows.length);
            const window = withCultures();
            const seen = new Set();
            for (const row of rows) {
                assert.strictEqual(row.length, 4, row.join('|'));
                const [name, display, firstDay, pattern] = row;
                assert.ok(!seen.has(name), 'listed twice: ' + name);
                seen.add(name);
                assert.ok(display.trim() !== '', name);
                assert.match(firstDay, /^[0-6]$/, name);
                loadCulture(window, name);
                const culture = window.Globalize.cultures[name];
                assert.ok(culture, 'culture file of ' + name);
                const cal = culture.calendars.standard;
                assert.strictEqual(cal.firstDay, Number(firstDay), name);
                assert.strictEqual(cal.patterns.d, pattern, name);
                assert.strictEqual(cal.days.names.length, 7, name);
                assert.strictEqual(cal.months.names.length, 13, name);
                // A date written in the locale's pattern reads back as the same day.
                const day = new Date(2026, 10, 23);
                const text = window.Globalize.format(day, 'd', name);
                assert.strictEqual(ymd(window.Globalize.parseDate(text, pattern, name)), '2026-11-23', name + ': ' + text);
            }
            assert.ok(seen.has('en-US') && seen.has('de-DE'));
        }
    ],
    [
        'dates in a culture: patterns, names, first day, what does not name a day',
        () => {
            const window = withCultures('de-DE', 'en-GB');
            const G = window.Globalize;
            assert.strictEqual(G.culture().name, 'en', 'English until the page chooses');
            G.culture('de-DE');
            const cal = G.culture().calendars.standard;
            assert.strictEqual(cal.firstDay, 1);
            assert.strictEqual(cal.patterns.d, 'dd.MM.yyyy');
            const march5 = new Date(2026, 2, 5);
            assert.strictEqual(G.format(march5, 'd'), '05.03.2026');
            assert.strictEqual(G.format(march5, 'dddd, d. MMMM yyyy'), 'Donnerstag, 5. März 2026');
            for (const [text, expected] of [
                     [ '05.03.2026', '2026-3-5' ], [ '5.3.2026', '2026-3-5' ], [ ' 29.02.2024 ', '2024-2-29' ],
                     [ '29.02.2026', null ], [ '32.01.2026', null ], [ '2026-03-05', null ], [ '', null ],
                     [ '05.03.26', null ]
                 ])
                assert.strictEqual(ymd(G.parseDate(text, cal.patterns.d)), expected, text);
            assert.strictEqual(ymd(G.parseDate('5. März 2026', 'd. MMMM yyyy')), '2026-3-5');
            // The form's own pattern and first day, set as the generated page sets them.
            cal.patterns.d = 'yyyy/MM/dd';
            cal.firstDay = 0;
            assert.strictEqual(G.format(march5, 'd'), '2026/03/05');
            assert.strictEqual(G.culture('xx-YY').name, 'de-DE', 'an unknown culture keeps the chosen one');
            assert.strictEqual(G.culture('en-gb').name, 'en-GB');
        }
    ],
    [
        'numbers in a culture, as number fields read them',
        () => {
            const window = withCultures('de-DE', 'fr-FR');
            const G = window.Globalize;
            const cases = [
                [ 'en', '1,234.5', 1234.5 ], [ 'en', '-0.25', -0.25 ], [ 'en', '1,2,3x', NaN ], [ 'en', '12abc', NaN ],
                [ 'de-DE', '1.234,5', 1234.5 ], [ 'de-DE', '-3,75', -3.75 ], [ 'de-DE', '1,2,3', NaN ],
                [ 'fr-FR', '1\u202f234,5', 1234.5 ], [ 'fr-FR', '1 234,5', 1234.5 ], [ 'de-DE', '', NaN ],
                // A group separator only between groups of three: read one way or not at all.
                [ 'de-DE', '12.5', NaN ], [ 'de-DE', '1.234', 1234 ], [ 'de-DE', '12,50', 12.5 ],
                [ 'de-DE', '1.23.456', NaN ], [ 'de-DE', '5,', NaN ], [ 'de-DE', ',5', 0.5 ],
                [ 'en', '1,5', NaN ], [ 'en', '12.5', 12.5 ], [ 'fr-FR', '12 34,5', NaN ]
            ];
            for (const [culture, text, expected] of cases) {
                G.culture(culture);
                const got = G.parseFloat(text);
                assert.ok(Object.is(got, expected) || got === expected, culture + ' ' + text + ': ' + got);
            }
            G.culture('de-DE');
            assert.strictEqual(window.bvn_number_field.parse('1.234,5'), 1234.5);
            assert.strictEqual(G.format(1234567.891, 'n2'), '1.234.567,89');
            assert.strictEqual(G.format(-5, 'd'), '-5');
            assert.strictEqual(G.formatNumber(1234.5), '1.234,5');
            assert.strictEqual(G.formatNumber(-0.25), '-0,25');
            assert.strictEqual(G.formatNumber(7), '7');
        }
    ],
    [
        'a German page: formulas read text boxes and show results as German writes numbers',
        () => {
            const window = loadScripts([ 'globalize/globalize.js', 'jquery.zun.number.js', 'calc/jquery.zun.FormCalc.js' ]);
            loadCulture(window, 'de-DE');
            window.Globalize.culture('de-DE');
            const form = makeForm(window.document, 'order', [
                {type : 'text', name : 'qty', value : '1,5'},
                {type : 'text', name : 'price', value : '1.234,5'},
                {type : 'hidden', name : 'bvn_price_parsed', value : ''},
                {type : 'text', name : 'odd', value : '12.5'},
            ]);
            window.Event = function(type, init) { return {type, bubbles : !!(init && init.bubbles)}; };
            const price = new window.bvn_number_field('price', 'order');
            assert.strictEqual(form.elements.bvn_price_parsed.value, '1234.5');
            assert.strictEqual(window.bvn_calculate('qty*price', 'order'), 1851.75);
            assert.ok(Number.isNaN(window.bvn_calculate('odd*2', 'order')), '"12.5" is no German number: no result');
            const internals = window.bvn_formcalc_internals;
            assert.strictEqual(internals.parseTypedNumber('€ 1.234,5'), 1234.5);
            // U+2212 is read as the processor reads it.
            assert.strictEqual(internals.readNumber('\u22122,5'), -2.5);
            assert.strictEqual(window.bvn_number_field.parse('\u22121.234,5'), -1234.5);
            // The number field tells how it read the text once the visitor leaves it.
            form.elements.price.value = '12.5';
            form.elements.price.dispatchEvent({type : 'change', bubbles : true});
            const note = window.document.getElementById('price_reading');
            assert.strictEqual(note.textContent, 'This is not a number as this form writes numbers (for example 1.234,5)');
            assert.strictEqual(form.elements.bvn_price_parsed.value, '');
            assert.strictEqual(note.style.color, '', 'an error in the error colour');
            // ... and stops the send while it holds no number; Back passes.
            assert.strictEqual(form.dispatchEvent(makeEvent('submit')), false);
            form.bvnSkipValidation = true;
            assert.strictEqual(form.dispatchEvent(makeEvent('submit')), true);
            form.bvnSkipValidation = false;
            form.elements.price.value = '1234,5';
            form.elements.price.dispatchEvent({type : 'change', bubbles : true});
            assert.strictEqual(note.textContent, 'Read as 1.234,5');
            assert.strictEqual(note.style.color, 'inherit', 'a note, not in the error colour');
            form.elements.price.value = '1.234,5';
            form.elements.price.dispatchEvent({type : 'change', bubbles : true});
            assert.strictEqual(note.style.display, 'none');
            assert.strictEqual(form.dispatchEvent(makeEvent('submit')), true);
            void price;
        }
    ],
    [
        'a German page: formulas read other pages\' values and item values as the form writes numbers',
        () => {
            const window = loadScripts([ 'globalize/globalize.js', 'calc/jquery.zun.FormCalc.js' ], {console : {error() {}}});
            loadCulture(window, 'de-DE');
            window.Globalize.culture('de-DE');
            makeForm(window.document, 'order', [
                {type : 'radio', name : 'size', value : '2,5', id : 'size_a', checked : true},
                {type : 'radio', name : 'size', value : '3', id : 'size_b'},
                {type : 'checkbox', name : 'extras[]', value : '1,25', checked : true},
                {type : 'checkbox', name : 'extras[]', value : '2', checked : true},
                {type : 'select-one', name : 'pick', options : [ {value : '0,5', selected : true} ]},
            ]);
            window.bvn_other_page_values = {
                order : {qty1 : '1,5', big : '1.234,5', bad : '1.5', kg : '2,5 kg', none : '', word : 'Hand'}
            };
            const cases = [
                [ 'qty1*2', 3 ], [ 'big*2', 2469 ], [ 'size*2', 5 ], [ 'extras*2', 6.5 ], [ 'pick*2', 1 ],
                [ 'none*2', 0 ], [ 'if_else(1, qty1, bad)', 1.5 ],
                // A value that is no number gives no result.
                [ 'bad*2', NaN ], [ 'kg+1', NaN ], [ 'word*2', NaN ], [ 'max(qty1, bad)', NaN ]
            ];
            for (const [formula, expected] of cases)
                assert.ok(Object.is(window.bvn_calculate(formula, 'order'), expected), formula + ': ' + window.bvn_calculate(formula, 'order'));
            // Conditions: an unreadable number against a number holds no comparison.
            for (const [condition, expected] of [ [ 'qty1>1', true ], [ 'bad>1', false ], [ 'bad<1', false ], [ 'bad!=1', true ] ])
                assert.strictEqual(window.bvn_condition_check(condition, 'order'), expected, condition);
        }
    ],
    [
        'the date picker takes the culture: names, first day and the pattern in its own letters',
        () => {
            let ready = null;
            const jQuery = (fn) => { ready = fn; };
            const defaults = {};
            jQuery.datepicker = {setDefaults : (o) => Object.assign(defaults, o)};
            const window = loadScripts([ 'globalize/globalize.js' ], {jQuery});
            loadCulture(window, 'de-DE');
            vm.runInContext(fs.readFileSync(path.join(__dirname, '..', 'client', 'date-picker',
                                                      'jquery-ui-1.8.21.custom.date.min.js'), 'utf8'),
                            vm.createContext(window));
            const convert = jQuery.datepicker.bvnFormatFromGlobalize;
            for (const [pattern, expected] of [
                     [ 'dd.MM.yyyy', 'dd.mm.yy' ], [ 'M/d/yyyy', 'm/d/yy' ], [ 'yyyy-MM-dd', 'yy-mm-dd' ],
                     [ 'dddd, MMMM d, yyyy', 'DD, MM d, yy' ], [ 'd MMM yy', 'd M y' ],
                     [ 'd.MM.yyyy \'г\'.', 'd.mm.yy г.' ], [ 'yyyy\'年\'M\'月\'d\'日\'', 'yy年m月d日' ],
                     [ 'd \'de\' MMMM \'de\' yyyy', 'd\' de \'MM\' de \'yy' ]
                 ])
                assert.strictEqual(convert(pattern), expected, pattern);
            // The page chooses its culture before the document is ready.
            window.Globalize.culture('de-DE');
            ready();
            assert.strictEqual(defaults.firstDay, 1);
            assert.strictEqual(defaults.dateFormat, 'dd.mm.yy');
            assert.strictEqual(JSON.stringify(defaults.dayNamesMin), '["So","Mo","Di","Mi","Do","Fr","Sa"]');
            assert.strictEqual(defaults.monthNames[2], 'März');
        }
    ],
    [
        'smart-init texts and the date arithmetic they ask for',
        () => {
            const window = loadScripts([ 'date-picker/bvn_calendar.js' ]);
            const parse = (t) => JSON.stringify(window.bvn_calendar.parseSmartInit(t));
            assert.strictEqual(parse('today'), '{"base":"today","count":0,"unit":"day"}');
            assert.strictEqual(parse('today + 2 days'), '{"base":"today","count":2,"unit":"day"}');
            assert.strictEqual(parse(' datefield_prev+3 months '), '{"base":"datefield_prev","count":3,"unit":"month"}');
            assert.strictEqual(parse('start - 1 week'), '{"base":"start","count":-1,"unit":"week"}');
            for (const bad of [ '', 'today +', 'today + 2', 'today * 2 days', '2 days', 'today + two days' ])
                assert.strictEqual(parse(bad), 'null', bad);
            const add = (y, m, d, count, unit) => ymd(window.bvn_calendar.addToDate(new Date(y, m - 1, d), count, unit));
            assert.strictEqual(add(2026, 1, 31, 1, 'month'), '2026-2-28');
            assert.strictEqual(add(2024, 2, 29, 1, 'year'), '2025-2-28');
            assert.strictEqual(add(2026, 12, 30, 2, 'day'), '2027-1-1');
            assert.strictEqual(add(2026, 3, 5, -2, 'week'), '2026-2-19');
        }
    ],
    [
        'the page reads every text of the table of number readings as the processor and the designer do',
        () => {
            const table = JSON.parse(fs.readFileSync(path.join(__dirname, 'number_readings.json'), 'utf8'));
            const window = loadScripts([ 'globalize/globalize.js', 'calc/jquery.zun.FormCalc.js' ]);
            const cultures = new Set(table.cases.map((c) => c[0]));
            for (const name of cultures)
                if (name !== 'en-US')
                    loadCulture(window, name);
            const read = window.bvn_formcalc_internals.readNumber;
            const wrong = [];
            for (const [culture, text, number] of table.cases) {
                window.Globalize.culture(culture);
                const got = read(text);
                const expected = number === null ? NaN : number;
                if (!(Number.isNaN(expected) ? Number.isNaN(got) : got === expected))
                    wrong.push(culture + ' ' + JSON.stringify(text) + ': ' + got + ', not ' + expected);
            }
            assert.deepStrictEqual(wrong, []);
        }
    ],
    [
        'the picture fix changes images only in the browsers that need it',
        () => {
            for (const [agent, png, changed] of [
                     [ 'Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1)', 'images/send.png', true ],
                     [ 'Mozilla/4.0 (compatible; MSIE 5.5; Windows 98)', 'images/send.png?v=2', true ],
                     [ 'Mozilla/4.0 (compatible; MSIE 7.0; Windows NT 6.0)', 'images/send.png', false ],
                     [ 'Mozilla/5.0 (X11; Linux x86_64) Chrome/120.0 Safari/537.36', 'images/send.png', false ],
                     [ 'Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1)', 'images/send.gif', false ]
                 ]) {
                const window = loadScripts([ 'iepngfix.js' ], {navigator : {userAgent : agent}});
                const img = window.document.createElement('img');
                Object.assign(img, {id : 'Submit_image', src : png, width : 90, height : 24, style : {}});
                window.document.body.appendChild(img);
                assert.strictEqual(window.bvn_fix_png('Submit_image', 'images/spacer.gif'), changed, agent + ' ' + png);
                assert.strictEqual(img.src, changed ? 'images/spacer.gif' : png);
                assert.strictEqual(String(img.style.filter || '').includes('AlphaImageLoader(src=\'' + png + '\''), changed);
            }
        }
    ],
]);
