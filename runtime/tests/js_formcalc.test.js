// Conditions and formulas of calc/jquery.zun.FormCalc.js, with the number
// field's reading and sessvars.js, on a stand-in form. Run: node js_formcalc.test.js
'use strict';

const assert = require('assert');
const {makeForm, loadScripts, run} = require('./js_dom_stub');

const quietConsole = {
    log() {},
    warn() {},
    error() {}
};

function orderForm(window)
{
    return makeForm(window.document, 'order', [
        {type : 'text', name : 'name', value : 'Ann'},
        {type : 'text', name : 'email', value : 'ann@work.example'},
        {type : 'text', name : 'qty', value : '3'},
        {type : 'text', name : 'price', value : '1,250.50'},
        {type : 'text', name : 'empty', value : '   '},
        {type : 'checkbox', name : 'gift', value : 'yes', checked : true},
        {type : 'checkbox', name : 'news', value : 'yes', checked : false},
        {type : 'checkbox', name : 'extras[]', value : 'Bag', checked : true},
        {type : 'checkbox', name : 'extras[]', value : 'Cap', checked : false},
        {type : 'radio', name : 'size', value : 'S', id : 'size_S'},
        {type : 'radio', name : 'size', value : 'L', id : 'size_L', checked : true},
        {
            type : 'select-one',
            name : 'country',
            options : [ {value : 'UK'}, {value : 'US', selected : true} ]
        },
        {
            type : 'select-multiple',
            name : 'colors[]',
            options :
                [ {value : 'red', selected : true}, {value : 'blue'}, {value : 'green', selected : true} ]
        },
        {type : 'text', name : 'amount', value : 'garbage'},
        {type : 'text', name : 'bvn_amount_parsed', value : '42.5'},
        {type : 'text', name : 'start', value : '2024-03-01'},
        {type : 'text', name : 'end', value : '2024-03-11'},
        {type : 'text', name : 'Unit Price', value : '2'},
    ]);
}

run([
    [
        'conditions as the rules and sections write them',
        () => {
            const window = loadScripts([ 'calc/jquery.zun.FormCalc.js' ], {console : quietConsole});
            orderForm(window);
            const cases = [
                [ 'is_equal(name,"Ann")', true ],
                [ 'is_equal(name,"ann")', false ],
                [ 'contains(email,"@work")', true ],
                [ 'contains(email,"@home")', false ],
                [ 'qty>2', true ],
                [ 'qty>3', false ],
                [ 'qty<4', true ],
                [ 'price>1000', true ], // thousands separator read away
                [ 'gift', true ],
                [ 'news', false ],
                [ '!gift', false ],
                [ '!news', true ],
                [ 'extras["Bag"]', true ],
                [ 'extras["Cap"]', false ],
                [ '!extras["Cap"]', true ],
                [ 'is_selected(size,"L")', true ],
                [ '!is_selected(size,"S")', true ],
                [ 'is_selected(country,"US")', true ],
                [ 'is_selected(colors,"green")', true ],
                [ 'is_selected(colors,"blue")', false ],
                [ 'is_empty(empty)', true ],
                [ '!is_empty(name)', true ],
                [ 'is_empty(missing_field)', true ],
                [ 'is_equal(name,"Ann") && news', false ],
                [ 'is_equal(name,"Ann") || news', true ],
                [ 'news || gift && !gift', false ], // && binds tighter than ||
                [ '', true ],
            ];
            for (const [condition, expected] of cases)
                assert.strictEqual(window.bvn_condition_check(condition, 'order'), expected, condition);
        }
    ],
    [
        'a field of another page has the value the processor gave the page',
        () => {
            const window = loadScripts([ 'calc/jquery.zun.FormCalc.js' ], {console : quietConsole});
            // This page holds "note" and "size"; the others are fields of
            // other pages. The values of another form do not count.
            makeForm(window.document, 'order', [
                {type : 'text', name : 'note', value : ''},
                {type : 'radio', name : 'size', value : 'S', id : 'size_S', checked : true},
            ]);
            window.bvn_other_page_values = {
                order : {billing : 'invoice', extras : [ 'wrap', 'express' ], more : 'yes', less : '', qty : '12',
                         taxid : '', size : 'L', price : '1.000,5', bvn_price_parsed : '1000.5'},
                other : {name : 'Ann'}
            };
            const cases = [
                [ 'is_selected(billing,"invoice")', true ],
                [ '!is_selected(billing,"card")', true ],
                [ 'extras["express"]', true ],
                [ 'extras["gift"]', false ],
                [ 'is_selected(extras,"wrap")', true ],
                [ 'more', true ],
                [ 'less', false ],
                [ '!less', true ],
                [ 'qty>10', true ],
                [ 'is_empty(taxid)', true ],
                [ 'price>1000', true ], // by its parsed value
                [ 'price<1001', true ],
                [ '!is_empty(billing)', true ],
                [ 'is_empty(name)', true ],
                [ 'is_selected(size,"S")', true ], // the page's own field first
            ];
            for (const [condition, expected] of cases)
                assert.strictEqual(window.bvn_condition_check(condition, 'order'), expected, condition);
            assert.strictEqual(window.bvn_calculate('is_checked(more) + is_checked(less) + qty', 'order'), 13);
        }
    ],
    [
        'a quoted value keeps its escaped quotes and backslashes',
        () => {
            const window = loadScripts([ 'calc/jquery.zun.FormCalc.js' ], {console : quietConsole});
            makeForm(window.document, 'f', [ {type : 'text', name : 'msg', value : 'say "hi" \\ now'} ]);
            assert.strictEqual(window.bvn_condition_check('is_equal(msg,"say \\"hi\\" \\\\ now")', 'f'),
                               true);
            assert.strictEqual(window.bvn_condition_check('contains(msg,"\\"hi\\"")', 'f'), true);
        }
    ],
    [
        'a condition that cannot be read keeps the rule on and runs nothing',
        () => {
            const window = loadScripts([ 'calc/jquery.zun.FormCalc.js' ], {console : quietConsole});
            orderForm(window);
            window.hacked = false;
            for (const bad of ['is_equal(name,', 'name)', 'alert(1)',
                               'constructor.constructor("hacked=true")()', 'x @ y'])
                assert.strictEqual(window.bvn_condition_check(bad, 'order'), true, bad);
            assert.strictEqual(window.hacked, false);
        }
    ],
    [
        'formulas of calculated fields',
        () => {
            const window = loadScripts([ 'calc/jquery.zun.FormCalc.js' ], {console : quietConsole});
            orderForm(window);
            const maps = {
                size : {S : 10, L : 20},
                extras : {Bag : 5, Cap : 7},
                colors : {red : 1, green : 2, blue : 4}
            };
            const cases = [
                [ 'qty*2+1', 7 ],
                [ '(qty+1)*2', 8 ],
                [ '2^3^2', 512 ],
                [ '-qty^2', -9 ],
                [ 'price*qty', 3751.5 ],
                [ 'qty/0', 0 ],
                [ 'if_else(qty>2, 100, 200)', 100 ],
                [ 'if_else(news, 1, 2)', 2 ],
                [ 'qty > 2 ? 5 : 6', 5 ],
                [ 'round(10/3, 2)', 3.33 ],
                [ 'ceil(2.1)+floor(2.9)', 5 ],
                [ 'max(1, qty, 2)+min(4, qty)', 6 ],
                [ 'avg(1, 2, 6)', 3 ],
                [ 'perc_of(200, 15)', 30 ],
                [ 'find_perc(30, 120)', 25 ],
                [ 'is_checked(gift)+is_checked(news)', 1 ],
                [ 'is_checked_grp("Bag", extras)*10', 10 ],
                [ 'is_empty(empty)*10 + is_empty(name)', 1 ],
                [ 'map_to_number("none=>0, S=>100, L=>200", size)', 200 ],
                [ 'size+extras', 25 ], // value maps
                [ 'colors', 3 ],
                [ 'amount*2', 85 ], // the number field's mirror
                [ 'days_between(end, start)', 10 ],
                [ '[Unit Price]*qty', 6 ],
                [ 'pow(2,10)+sqrt(16)+abs(-1)', 1029 ],
                [ 'round(_pi, 2)', 3.14 ],
                [ 'format_currency(1234.5, 1)', 1234.5 ],
                [ 'qty +', 0 ], // unreadable formula
            ];
            for (const [formula, expected] of cases)
                assert.ok(Math.abs(window.bvn_calculate(formula, 'order', maps) - expected) < 1e-9,
                          formula + ' = ' + window.bvn_calculate(formula, 'order', maps));
            assert.strictEqual(window.bvn_formcalc_internals.formatNumber(1234567.456, true), '1,234,567.46');
            assert.strictEqual(window.bvn_formcalc_internals.formatNumber(0.5, false), '0.50');
        }
    ],
    [
        'change handlers are attached to each field of a group, with or without the "on"',
        () => {
            const window = loadScripts([ 'calc/jquery.zun.FormCalc.js' ], {console : quietConsole});
            const form = orderForm(window);
            let calls = 0;
            window.BVN_addHandler(form.elements.size, 'onchange', () => calls++);
            window.BVN_addHandler(form.elements.qty, 'change', () => calls++);
            window.BVN_addHandler(undefined, 'onchange', () => calls++);
            for (const el of [form.elements.size[0], form.elements.size[1], form.elements.qty])
                el.dispatchEvent({type : 'change', bubbles : false});
            assert.strictEqual(calls, 3);
        }
    ],
    [
        'number field: the mirror gets the plain number, or nothing',
        () => {
            const window = loadScripts([ 'jquery.zun.number.js' ]);
            const form = makeForm(window.document, 'f', [
                {type : 'text', name : 'amount', value : '1,234.50'},
                {type : 'text', name : 'bvn_amount_parsed', value : 'stale'},
            ]);
            let mirrorChanges = 0;
            form.addEventListener('change', (e) => {
                if (e.target.name === 'bvn_amount_parsed')
                    mirrorChanges++;
            });
            window.Event = function(type, init) { return {type, bubbles : !!(init && init.bubbles)}; };
            new window.bvn_number_field('amount', 'f', {mirror : 'bvn_amount_parsed'});
            assert.strictEqual(form.elements.bvn_amount_parsed.value, '1234.5');
            form.elements.amount.value = '12x';
            form.elements.amount.dispatchEvent({type : 'input', bubbles : true});
            assert.strictEqual(form.elements.bvn_amount_parsed.value, '');
            assert.strictEqual(mirrorChanges, 2);
            for (const [text, expected] of [[ '-3.5', -3.5 ], [ ' 7 ', 7 ], [ '.5', 0.5 ], [ '1e3', NaN ],
                                            [ '', NaN ], [ '1.2.3', NaN ]])
                assert.ok(Object.is(window.bvn_number_field.parse(text), expected), text);
        }
    ],
    [
        'sessvars survive to the next page of the same site only',
        () => {
            const first = loadScripts([ 'sessvars.js' ]);
            first.name = '';
            first.sessvars.form = {a : [ '1', '<b>' ]};
            assert.strictEqual(first.sessvars.$.flush(), true);
            const stored = first.name;
            assert.ok(stored.indexOf('bvn_sessvars:') === 0);

            const next = loadScripts([], {name : stored});
            next.location = {protocol : 'http:', host : 'example.test'};
            require('vm').runInContext(
                require('fs').readFileSync(__dirname + '/../client/sessvars.js', 'utf8'), next);
            assert.deepStrictEqual(JSON.parse(JSON.stringify(next.sessvars.form)), {a : [ '1', '<b>' ]});
            assert.ok(!Object.keys(next.sessvars).includes('$'));

            const other = loadScripts([], {name : stored});
            other.location = {protocol : 'http:', host : 'other.test'};
            require('vm').runInContext(
                require('fs').readFileSync(__dirname + '/../client/sessvars.js', 'utf8'), other);
            assert.strictEqual(other.sessvars.form, undefined);
            assert.strictEqual(other.name, '');

            next.sessvars.$.clearMem();
            assert.strictEqual(next.sessvars.form, undefined);
            assert.strictEqual(next.name, '');
        }
    ],
]);
