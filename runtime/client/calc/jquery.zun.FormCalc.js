/*
 * Form calculations, conditions and shown-or-hidden sections of generated form pages.
 *
 *   $('form#order #total').formCalc("price*qty", {value_maps:..., currency_format:true,
 * mirror:'bvn_total_parsed'}); bvn_condition_check('contains(email,"@work")', 'contact')   -> true or false
 *   $('#formsection_1_100').dispCondition('more', 'survey');
 *   BVN_addHandler(document.forms['order'].size, 'onchange', handler);
 *
 * Formulas and conditions are read by the small expression reader below; no
 * text of the page is ever run as script.
 */
(function(window) {
'use strict';

// The jQuery the form's scripts were loaded with: the form's code pasted
// into a page of another site gives the page's own jQuery back once the
// form's scripts have loaded, so later calls keep to the one found here.
var formJQuery = window.jQuery;
function pageJQuery() { return formJQuery || window.jQuery; }

// ------------------------------------------------------------------
// Field access

function getForm(formName)
{
    var document = window.document;
    if (!document)
        return null;
    if (typeof formName === 'object' && formName)
        return formName;
    return (document.forms && document.forms[formName]) || document.getElementById(formName) || null;
}

// The elements of a field as a plain array; a group field may be named "name[]".
function fieldElements(form, name)
{
    if (!form || !form.elements)
        return [];
    var item = form.elements[name];
    if (!item)
        item = form.elements[name + '[]'];
    if (!item)
        return [];
    // One element (a select is indexable too), or a list of same-named ones.
    if (item.tagName)
        return [ item ];
    if (typeof item.length === 'number') {
        var list = [];
        for (var i = 0; i < item.length; ++i)
            list.push(item[i]);
        return list;
    }
    return [ item ];
}

function isDefaultTextShown(el)
{
    return !!(el && el.bvnDefaultTextShown);
}

// The field's value as text, or an array of texts for groups and multiple lists.
function fieldValue(els)
{
    if (!els.length)
        return '';
    var first = els[0];
    var type = String(first.type || '').toLowerCase();
    var values, i;
    if (type === 'radio') {
        for (i = 0; i < els.length; ++i)
            if (els[i].checked)
                return String(els[i].value);
        return '';
    }
    if (type === 'checkbox') {
        if (els.length === 1 && !/\[\]$/.test(first.name || ''))
            return first.checked ? String(first.value) : '';
        values = [];
        for (i = 0; i < els.length; ++i)
            if (els[i].checked)
                values.push(String(els[i].value));
        return values;
    }
    if (type === 'select-multiple') {
        values = [];
        for (i = 0; i < first.options.length; ++i)
            if (first.options[i].selected)
                values.push(String(first.options[i].value));
        return values;
    }
    if (isDefaultTextShown(first))
        return '';
    return first.value === undefined || first.value === null ? '' : String(first.value);
}

// The visible texts of the selected items (option text, or the label of a box).
function selectedTexts(els)
{
    var texts = [];
    if (!els.length)
        return texts;
    var first = els[0];
    var type = String(first.type || '').toLowerCase();
    var i;
    if (type === 'select-one' || type === 'select-multiple') {
        for (i = 0; i < first.options.length; ++i)
            if (first.options[i].selected)
                texts.push(String(first.options[i].text));
    } else if (type === 'radio' || type === 'checkbox') {
        for (i = 0; i < els.length; ++i) {
            if (!els[i].checked)
                continue;
            var label = labelText(els[i]);
            if (label !== null)
                texts.push(label);
        }
    }
    return texts;
}

function labelText(el)
{
    var document = window.document;
    if (!document || !el.id || !document.querySelector)
        return null;
    var label = null;
    try {
        label = document.querySelector('label[for="' + String(el.id).replace(/["\\]/g, '\\$&') + '"]');
    } catch (e) {
        label = null;
    }
    return label ? String(label.textContent) : null;
}

function isEmptyValue(v)
{
    if (Array.isArray(v))
        return v.length === 0;
    return String(v).replace(/^\s+|\s+$/g, '') === '';
}

// A plain number as mirrors and formulas write it ("1234.5"): blanks and
// thousands separators dropped; a currency sign in front is allowed. NaN
// when it is no number.
function parseNumber(text)
{
    if (typeof text === 'number')
        return text;
    if (typeof text === 'boolean')
        return text ? 1 : 0;
    var s = String(text).replace(/[\s,]/g, '').replace(/^[^0-9+\-.]+/, '');
    if (s === '' || !/^[+\-]?(\d+\.?\d*|\.\d+)([eE][+\-]?\d+)?$/.test(s))
        return NaN;
    return parseFloat(s);
}

// The one reader of numbers that visitors and owners write into a form (text
// boxes, number fields, item values, values of other pages), as the form
// processor and the designer read them: as the page's culture writes numbers
// (with the culture library on the page), else as English does; a currency
// sign before or after it, its group separator only between groups of three
// digits, the minus sign U+2212 as "-". NaN when it is no number there
// ("12.5" in a culture that writes "12,5").
function readNumber(text)
{
    var G = window.Globalize;
    if (G && typeof G.parseFloat === 'function')
        return G.parseFloat(String(text));
    var s = String(text).replace(/^[\s\u00a0\u202f]+|[\s\u00a0\u202f]+$/g, '').replace(/^\u2212/, '-');
    if (!/\d/.test(s) || !/^[+\-]?(\d{1,3}(,\d{3})+|\d+)?(\.\d+)?$/.test(s))
        return NaN;
    return parseFloat(s.replace(/,/g, ''));
}

// A number a visitor typed for a formula: read as every number is.
var parseTypedNumber = readNumber;

// yyyy-mm-dd (or with "/") as the calendar's mirror holds it, else what Date understands.
function parseDate(text)
{
    if (text instanceof Date)
        return text;
    var s = String(text).replace(/^\s+|\s+$/g, '');
    var m = /^(\d{4})[\-\/](\d{1,2})[\-\/](\d{1,2})$/.exec(s);
    if (m)
        return new Date(+m[1], +m[2] - 1, +m[3]);
    if (s === '')
        return null;
    var t = Date.parse(s);
    return isNaN(t) ? null : new Date(t);
}

function dayNumber(date)
{
    return Math.round(Date.UTC(date.getFullYear(), date.getMonth(), date.getDate()) / 86400000);
}

// ------------------------------------------------------------------
// Expression reader: numbers, strings, names (also [names with blanks]),
// function calls, name["item"], ! - + * / % ^ < > <= >= == != && || ? :

function tokenize(text)
{
    var tokens = [];
    var i = 0;
    var n = text.length;
    while (i < n) {
        var c = text.charAt(i);
        if (/\s/.test(c)) {
            ++i;
            continue;
        }
        var rest = text.substr(i, 2);
        if (/[0-9.]/.test(c) && /^(\d+\.?\d*|\.\d+)([eE][+\-]?\d+)?/.test(text.substr(i))) {
            var num = /^(\d+\.?\d*|\.\d+)([eE][+\-]?\d+)?/.exec(text.substr(i))[0];
            tokens.push({t : 'num', v : parseFloat(num)});
            i += num.length;
        } else if (c === '"' || c === "'") {
            var s = '';
            ++i;
            while (i < n && text.charAt(i) !== c) {
                if (text.charAt(i) === '\\' && i + 1 < n)
                    ++i;
                s += text.charAt(i++);
            }
            if (i >= n)
                throw new Error('unterminated string');
            ++i;
            tokens.push({t : 'str', v : s});
        } else if (/[A-Za-z_$]/.test(c) || c.charCodeAt(0) > 127) {
            var id = '';
            while (i < n && (/[A-Za-z0-9_$]/.test(text.charAt(i)) || text.charCodeAt(i) > 127))
                id += text.charAt(i++);
            tokens.push({t : 'id', v : id});
        } else if (c === '[' && tokens.length &&
                   (tokens[tokens.length - 1].t === 'id' || tokens[tokens.length - 1].v === ')')) {
            tokens.push({t : 'op', v : '['});
            ++i;
        } else if (c === '[') {
            // A bracketed element name: the formula check reads its other characters as "_".
            var close = text.indexOf(']', i + 1);
            if (close < 0)
                throw new Error('missing ]');
            tokens.push({t : 'id', v : text.substring(i + 1, close), bracketed : true});
            i = close + 1;
        } else if (rest === '&&' || rest === '||' || rest === '<=' || rest === '>=' || rest === '==' ||
                   rest === '!=') {
            tokens.push({t : 'op', v : rest});
            i += 2;
        } else if ('+-*/%^()<>!,?:]'.indexOf(c) >= 0) {
            tokens.push({t : 'op', v : c});
            ++i;
        } else if (c === '=') {
            tokens.push({t : 'op', v : '=='});
            ++i;
        } else {
            throw new Error('unexpected character ' + c);
        }
    }
    return tokens;
}

function parse(text)
{
    var tokens = tokenize(String(text));
    var pos = 0;

    function peek(v)
    {
        var tk = tokens[pos];
        return tk && tk.t === 'op' && tk.v === v;
    }
    function expect(v)
    {
        if (!peek(v))
            throw new Error('expected ' + v);
        ++pos;
    }
    function binary(next, ops)
    {
        return function() {
            var left = next();
            for (;;) {
                var tk = tokens[pos];
                if (!tk || tk.t !== 'op' || ops.indexOf(tk.v) < 0)
                    return left;
                ++pos;
                left = {k : 'bin', op : tk.v, a : left, b : next()};
            }
        };
    }
    function ternary()
    {
        var cond = orExpr();
        if (!peek('?'))
            return cond;
        ++pos;
        var a = ternary();
        expect(':');
        return {k : 'cond', c : cond, a : a, b : ternary()};
    }
    function unary()
    {
        var tk = tokens[pos];
        if (tk && tk.t === 'op' && (tk.v === '!' || tk.v === '-' || tk.v === '+')) {
            ++pos;
            return {k : 'un', op : tk.v, a : unary()};
        }
        return power();
    }
    function power()
    {
        var base = postfix();
        if (peek('^')) {
            ++pos;
            return {k : 'bin', op : '^', a : base, b : unary()};
        }
        return base;
    }
    function postfix()
    {
        var node = primary();
        while (peek('[')) {
            ++pos;
            var key = ternary();
            expect(']');
            node = {k : 'item', a : node, key : key};
        }
        return node;
    }
    function primary()
    {
        var tk = tokens[pos++];
        if (!tk)
            throw new Error('unexpected end');
        if (tk.t === 'num' || tk.t === 'str')
            return {k : 'lit', v : tk.v};
        if (tk.t === 'id') {
            if (!tk.bracketed && peek('(')) {
                ++pos;
                var args = [];
                if (!peek(')')) {
                    args.push(ternary());
                    while (peek(',')) {
                        ++pos;
                        args.push(ternary());
                    }
                }
                expect(')');
                return {k : 'call', name : tk.v, args : args};
            }
            return {k : 'name', v : tk.v};
        }
        if (tk.t === 'op' && tk.v === '(') {
            var inner = ternary();
            expect(')');
            return inner;
        }
        throw new Error('unexpected ' + tk.v);
    }
    var mulExpr = binary(unary, [ '*', '/', '%' ]);
    var addExpr = binary(mulExpr, [ '+', '-' ]);
    var relExpr = binary(addExpr, [ '<', '>', '<=', '>=' ]);
    var eqExpr = binary(relExpr, [ '==', '!=' ]);
    var andExpr = binary(eqExpr, [ '&&' ]);
    var orExpr = binary(andExpr, [ '||' ]);
    var tree = ternary();
    if (pos < tokens.length)
        throw new Error('unexpected ' + tokens[pos].v);
    return tree;
}

// Whether the element lies in a section that its condition hides.
function inHiddenSection(el)
{
    for (var p = el; p && p.nodeType === 1; p = p.parentNode) {
        if (p.className && (' ' + p.className + ' ').indexOf(' bvn_cond_hidden ') >= 0)
            return true;
    }
    return false;
}

// The value of a field of another page of the form, as the processor showed
// the page with it (window.bvn_other_page_values, by the form's name):
// undefined when the page was given none.
function otherPageValue(form, name)
{
    var all = window.bvn_other_page_values;
    if (!form || !all || typeof all !== 'object')
        return undefined;
    var own = Object.prototype.hasOwnProperty;
    // The attributes: a field named "id" or "name" hides the form's own.
    var keys = form.getAttribute ? [ form.getAttribute('id'), form.getAttribute('name') ] : [];
    var values = null;
    for (var i = 0; i < keys.length && !values; ++i)
        if (keys[i] && own.call(all, keys[i]))
            values = all[keys[i]];
    if (!values || typeof values !== 'object' || !own.call(values, name))
        return undefined;
    var value = values[name];
    if (Array.isArray(value))
        return value.map(String);
    return value === null || value === undefined ? '' : String(value);
}

// A field named in an expression; turned into its value where one is needed.
// For a condition and a formula, what lies in a hidden section is not
// filled: a group's items there are not chosen, a field there is empty (as
// the processor keeps it). A field of another page has the value it was
// given there.
function FieldRef(ctx, name)
{
    this.ctx = ctx;
    this.name = name;
    this.els = fieldElements(ctx.form, name);
    this.other = this.els.length ? undefined : otherPageValue(ctx.form, name);
    var shown = [];
    for (var i = 0; i < this.els.length; ++i)
        if (!inHiddenSection(this.els[i]))
            shown.push(this.els[i]);
    this.hidden = this.els.length > 0 && shown.length === 0;
    this.els = shown;
}
// The value of the hidden mirror of a number or date field ('' when the
// field is hidden or has none); a field of another page's as given there.
FieldRef.prototype.mirror = function() {
    if (this.hidden)
        return '';
    var name = 'bvn_' + this.name + '_parsed';
    var mirror = fieldElements(this.ctx.form, name);
    if (mirror.length)
        return String(mirror[0].value);
    var other = this.other !== undefined ? otherPageValue(this.ctx.form, name) : undefined;
    return other === undefined ? '' : String(other);
};
FieldRef.prototype.text = function() {
    if (this.other !== undefined)
        return Array.isArray(this.other) ? this.other.slice() : this.other;
    return fieldValue(this.els);
};
// The field as a number: its value map, its mirror (number, calculated and
// date fields), a check box as 0 or 1 (or its numeric value), else its text,
// each read as the form writes numbers. An empty field counts as 0; a text
// that is no number there is NaN, and the field is noted as unreadable.
FieldRef.prototype.number = function() {
    var map = this.ctx.maps && this.ctx.maps[this.name];
    var value = this.text();
    var values = Array.isArray(value) ? value : (value === '' ? [] : [ value ]);
    var i, x;
    if (map) {
        var texts = selectedTexts(this.els);
        var sum = 0;
        for (i = 0; i < values.length; ++i) {
            if (Object.prototype.hasOwnProperty.call(map, values[i]))
                sum += Number(map[values[i]]);
            else if (texts[i] !== undefined && Object.prototype.hasOwnProperty.call(map, texts[i]))
                sum += Number(map[texts[i]]);
            else if (!isNaN((x = parseTypedNumber(values[i]))))
                sum += x;
        }
        return sum;
    }
    var mirror = this.mirror();
    if (mirror !== '') {
        var m = parseNumber(mirror);
        if (!isNaN(m))
            return m;
    }
    // A calculated field that has no result for want of a number has none to give.
    if (this.els.length && this.els[0].bvnNoResult)
        return this.noNumber();
    var type = this.els.length ? String(this.els[0].type || '').toLowerCase() : '';
    if (type === 'checkbox' && !Array.isArray(value)) {
        if (value === '')
            return 0;
        var v = parseTypedNumber(value);
        return isNaN(v) ? 1 : v;
    }
    if (Array.isArray(value)) {
        // The chosen items of a group or list: those without a number add nothing.
        var total = 0;
        for (i = 0; i < value.length; ++i) {
            x = parseTypedNumber(value[i]);
            if (!isNaN(x))
                total += x;
        }
        return total;
    }
    if (String(value).replace(/^[\s\u00a0\u202f]+|[\s\u00a0\u202f]+$/g, '') === '')
        return 0;
    var n = parseTypedNumber(value);
    return isNaN(n) ? this.noNumber() : n;
};
// NaN, with the field noted as one whose number cannot be read.
FieldRef.prototype.noNumber = function() {
    if (this.ctx.unreadable && this.ctx.unreadable.indexOf(this.name) < 0)
        this.ctx.unreadable.push(this.name);
    return NaN;
};
FieldRef.prototype.date = function() {
    var mirror = this.mirror();
    if (mirror !== '') {
        var d = parseDate(mirror);
        if (d)
            return d;
    }
    return parseDate(this.text());
};
FieldRef.prototype.hasItem = function(item) {
    var value = this.text();
    if (Array.isArray(value))
        return value.indexOf(String(item)) >= 0;
    return value !== '' && value === String(item);
};

function toNumber(v)
{
    if (v instanceof FieldRef)
        return v.number();
    if (typeof v === 'number')
        return v;
    if (typeof v === 'boolean')
        return v ? 1 : 0;
    var n = parseNumber(v);
    return isNaN(n) ? 0 : n;
}
function toText(v)
{
    if (v instanceof FieldRef)
        v = v.text();
    if (Array.isArray(v))
        return v.join(',');
    return String(v);
}
function toBool(v)
{
    if (v instanceof FieldRef)
        return !isEmptyValue(v.text());
    if (typeof v === 'string')
        return v !== '';
    return !!v;
}
function toDate(v)
{
    if (v instanceof FieldRef)
        return v.date();
    if (typeof v === 'number')
        return new Date(v);
    return parseDate(v);
}
function formatNumber(value, addComma)
{
    var fixed = (Math.round(value * 100) / 100).toFixed(2);
    if (!addComma)
        return fixed;
    var parts = fixed.split('.');
    parts[0] = parts[0].replace(/\B(?=(\d{3})+(?!\d))/g, ',');
    return parts.join('.');
}

function compare(op, a, b)
{
    // Numbers when both sides read as numbers, else texts.
    var an = a instanceof FieldRef ? a.number() : a;
    var bn = b instanceof FieldRef ? b.number() : b;
    var at = toText(a);
    var bt = toText(b);
    var numeric = typeof an === 'number' && typeof bn === 'number' && !isNaN(an) && !isNaN(bn);
    // A field whose text is no number, against a number: the comparison
    // does not hold (no text order).
    if (!numeric && ((a instanceof FieldRef && isNaN(an) && typeof bn === 'number' && !isNaN(bn)) ||
                     (b instanceof FieldRef && isNaN(bn) && typeof an === 'number' && !isNaN(an))))
        return op === '!=';
    if (!numeric) {
        var pa = parseNumber(at);
        var pb = parseNumber(bt);
        if (!isNaN(pa) && !isNaN(pb)) {
            an = pa;
            bn = pb;
            numeric = true;
        }
    }
    var x = numeric ? an : at;
    var y = numeric ? bn : bt;
    switch (op) {
    case '<':
        return x < y;
    case '>':
        return x > y;
    case '<=':
        return x <= y;
    case '>=':
        return x >= y;
    case '==':
        return x === y;
    default:
        return x !== y;
    }
}

var functions = {
    // conditions
    is_equal : function(f, v) { return toText(f) === toText(v); },
    contains : function(f, v) { return toText(f).indexOf(toText(v)) >= 0; },
    is_selected : function(
        f, v) { return f instanceof FieldRef ? f.hasItem(toText(v)) : toText(f) === toText(v); },
    // conditions and formulas
    is_empty : function(f) {
        var empty = isEmptyValue(f instanceof FieldRef ? f.text() : f);
        return this.formula ? (empty ? 0 : 1) : empty;
    },
    // formulas
    max : function() { return Math.max.apply(null, numbers(arguments)); },
    min : function() { return Math.min.apply(null, numbers(arguments)); },
    sum : function() { return numbers(arguments).reduce(function(s, x) { return s + x; }, 0); },
    avg : function() {
        var list = numbers(arguments);
        return list.length ? list.reduce(function(s, x) { return s + x; }, 0) / list.length : 0;
    },
    if_else : function(c, a, b) { return toBool(c) ? a : b; },
    map_to_number : function(map, v) {
        var text = toText(v);
        var pairs = toText(map).split(',');
        for (var i = 0; i < pairs.length; ++i) {
            var p = pairs[i].split('=>');
            if (p.length === 2 && p[0].replace(/^\s+|\s+$/g, '') === text)
                return toNumber(p[1]);
        }
        return 0;
    },
    format_currency : function(amount, addComma) { return formatNumber(toNumber(amount), toBool(addComma)); },
    is_checked : function(f) {
        if (f instanceof FieldRef && f.other !== undefined)
            return isEmptyValue(f.text()) ? 0 : 1;
        if (f instanceof FieldRef) {
            for (var i = 0; i < f.els.length; ++i)
                if (f.els[i].checked)
                    return 1;
            return 0;
        }
        return toBool(f) ? 1 : 0;
    },
    is_checked_grp : function(v, f) { return f instanceof FieldRef && f.hasItem(toText(v)) ? 1 : 0; },
    abs : function(x) { return Math.abs(toNumber(x)); },
    ceil : function(x) { return Math.ceil(toNumber(x)); },
    floor : function(x) { return Math.floor(toNumber(x)); },
    round : function(x, d) {
        var p = Math.pow(10, d === undefined ? 0 : toNumber(d));
        return Math.round(toNumber(x) * p) / p;
    },
    pow : function(x, y) { return Math.pow(toNumber(x), toNumber(y)); },
    sqrt : function(x) { return Math.sqrt(toNumber(x)); },
    log : function(x) { return Math.log(toNumber(x)); },
    sin : function(x) { return Math.sin(toNumber(x)); },
    cos : function(x) { return Math.cos(toNumber(x)); },
    tan : function(x) { return Math.tan(toNumber(x)); },
    asin : function(x) { return Math.asin(toNumber(x)); },
    acos : function(x) { return Math.acos(toNumber(x)); },
    atan : function(x) { return Math.atan(toNumber(x)); },
    days_between : function(a, b) {
        var d1 = toDate(a);
        var d2 = toDate(b);
        return d1 && d2 ? dayNumber(d1) - dayNumber(d2) : 0;
    },
    days_from_today : function(a) {
        var d = toDate(a);
        return d ? dayNumber(d) - dayNumber(new Date()) : 0;
    },
    age : function(a) {
        var d = toDate(a);
        if (!d)
            return 0;
        var now = new Date();
        var years = now.getFullYear() - d.getFullYear();
        if (now.getMonth() < d.getMonth() || (now.getMonth() === d.getMonth() && now.getDate() < d.getDate()))
            --years;
        return years;
    },
    perc_of : function(total, perc) { return toNumber(total) * toNumber(perc) / 100; },
    find_perc : function(fraction, max) {
        var m = toNumber(max);
        return m === 0 ? 0 : toNumber(fraction) * 100 / m;
    }
};
var constants = {_pi : Math.PI, _e : Math.E};

function numbers(args)
{
    var list = [];
    for (var i = 0; i < args.length; ++i)
        list.push(toNumber(args[i]));
    return list;
}

function evaluate(node, ctx)
{
    switch (node.k) {
    case 'lit':
        return node.v;
    case 'name':
        if (Object.prototype.hasOwnProperty.call(constants, node.v) &&
            !fieldElements(ctx.form, node.v).length)
            return constants[node.v];
        return new FieldRef(ctx, node.v);
    case 'item': {
        var f = evaluate(node.a, ctx);
        var key = toText(evaluate(node.key, ctx));
        return f instanceof FieldRef ? f.hasItem(key) : false;
    }
    case 'call': {
        if (!Object.prototype.hasOwnProperty.call(functions, node.name))
            throw new Error('unknown function ' + node.name);
        var args = [];
        for (var i = 0; i < node.args.length; ++i)
            args.push(evaluate(node.args[i], ctx));
        return functions[node.name].apply(ctx, args);
    }
    case 'un': {
        var a = evaluate(node.a, ctx);
        if (node.op === '!')
            return !toBool(a);
        return node.op === '-' ? -toNumber(a) : toNumber(a);
    }
    case 'cond':
        return toBool(evaluate(node.c, ctx)) ? evaluate(node.a, ctx) : evaluate(node.b, ctx);
    case 'bin': {
        if (node.op === '&&')
            return toBool(evaluate(node.a, ctx)) && toBool(evaluate(node.b, ctx));
        if (node.op === '||')
            return toBool(evaluate(node.a, ctx)) || toBool(evaluate(node.b, ctx));
        var x = evaluate(node.a, ctx);
        var y = evaluate(node.b, ctx);
        switch (node.op) {
        case '+':
            return toNumber(x) + toNumber(y);
        case '-':
            return toNumber(x) - toNumber(y);
        case '*':
            return toNumber(x) * toNumber(y);
        case '/':
            return toNumber(y) === 0 ? 0 : toNumber(x) / toNumber(y);
        case '%':
            return toNumber(y) === 0 ? 0 : toNumber(x) % toNumber(y);
        case '^':
            return Math.pow(toNumber(x), toNumber(y));
        default:
            return compare(node.op, x, y);
        }
    }
    }
    throw new Error('bad expression');
}

var parsed = {};
function compiled(text)
{
    var key = String(text);
    if (!Object.prototype.hasOwnProperty.call(parsed, key))
        parsed[key] = parse(key);
    return parsed[key];
}

function logError(what, text, e)
{
    if (window.console && window.console.error)
        window.console.error(what + ' "' + text + '": ' + e.message);
}

// A rule's condition: true while it holds. A condition that cannot be read
// keeps the rule on; the server checks the submission again anyway.
function bvn_condition_check(condition, formName)
{
    if (condition === undefined || condition === null || String(condition) === '')
        return true;
    try {
        return toBool(evaluate(compiled(condition), {form : getForm(formName), formula : false}));
    } catch (e) {
        logError('condition', condition, e);
        return true;
    }
}

// The value of a formula as a number (0 when it cannot be worked out), and
// the names of the fields whose text is no number as the form writes
// numbers: a result that needs one of them is NaN (no result).
function calculate(formula, formName, maps)
{
    var ctx = {form : getForm(formName), maps : maps || null, formula : true, unreadable : []};
    try {
        var v = toNumber(evaluate(compiled(formula), ctx));
        if (isNaN(v) && ctx.unreadable.length)
            return {value : NaN, unreadable : ctx.unreadable};
        return {value : isFinite(v) ? v : 0, unreadable : ctx.unreadable};
    } catch (e) {
        logError('formula', formula, e);
        return {value : 0, unreadable : []};
    }
}

function bvn_calculate(formula, formName, maps)
{
    return calculate(formula, formName, maps).value;
}

// The result as the page's culture writes numbers (with the culture library
// on the page), beside the number fields that show theirs that way.
function displayNumber(value, currency)
{
    var G = window.Globalize;
    var local = G && typeof G.format === 'function' && typeof G.formatNumber === 'function';
    if (currency)
        return local ? G.format(Math.round(value * 100) / 100, 'n2') : formatNumber(value, true);
    // Hide the noise of binary fractions (0.1 + 0.2).
    var plain = parseFloat(value.toPrecision(12));
    return local ? G.formatNumber(plain) : String(plain);
}

// What a visitor is told of a number the form cannot read ("Quantity: ..."
// for a field of another page, by its label), as number fields tell it.
function unreadableNote(name)
{
    var G = window.Globalize;
    return (name ? name + ': ' : '') + 'This is not a number as this form writes numbers (for example ' +
           (G && G.formatNumber ? G.formatNumber(1234.5) : '1,234.5') + ')';
}

// The note right after a field, in its own element ("<field name>_reading"),
// as number fields show theirs, on lines of its own below the field (not
// beside a field drawn floating in its box); '' takes it away.
function showReadingNote(el, text)
{
    var document = window.document;
    var id = String(el.name || el.id || '').replace(/\[\]$/, '') + '_reading';
    var note = document.getElementById(id);
    if (!note && text === '')
        return;
    if (!note) {
        note = document.createElement('span');
        note.className = 'error_strings bvn_number_reading';
        note.id = id;
        note.style.clear = 'both';
        el.parentNode.insertBefore(note, el.nextSibling);
    }
    note.textContent = text;
    note.style.display = text === '' ? 'none' : 'block';
    var form = el.form || parentForm(el);
    var validator = form && form.bvnValidator;
    if (validator && typeof validator.placeMessages === 'function')
        validator.placeMessages();
}

// Runs the handler when any field of the form changes.
function onFormChange(form, handler)
{
    if (!form)
        return;
    // Through jQuery when the page has it: changes that scripts trigger
    // with jQuery reach only its handlers.
    var $ = pageJQuery();
    if ($) {
        $(form).on('change input click', handler);
        $(form).on('reset', function() { window.setTimeout(handler, 0); });
        return;
    }
    if (!form.addEventListener)
        return;
    form.addEventListener('change', handler, false);
    form.addEventListener('input', handler, false);
    form.addEventListener('click', handler, false);
    form.addEventListener('reset', function() { window.setTimeout(handler, 0); }, false);
}

function BVN_addHandler(field, eventName, handler)
{
    if (!field || typeof handler !== 'function')
        return;
    var type = String(eventName || 'change').replace(/^on/i, '');
    var list = field.addEventListener ? [ field ] : field;
    for (var i = 0; list && i < list.length; ++i) {
        if (list[i] && list[i].addEventListener)
            list[i].addEventListener(type, handler, false);
    }
}

function parentForm(el)
{
    while (el && String(el.tagName || '').toLowerCase() !== 'form')
        el = el.parentNode;
    return el || null;
}

function install($)
{
    $.fn.formCalc = function(formula, options) {
        var settings =
            $.extend({value_maps : null, currency_format : false, mirror : '', labels : null}, options || {});
        return this.each(function() {
            var field = this;
            var form = field.form || parentForm(field);
            var mirror = settings.mirror && form ? fieldElements(form, settings.mirror)[0] : null;
            var busy = false;
            var noted = [];
            // A field of another page by the label the visitor saw it
            // with there (its name when it has none).
            function labelOf(name)
            {
                var labels = settings.labels;
                return labels && Object.prototype.hasOwnProperty.call(labels, name) ? String(labels[name]) : name;
            }
            // A field the formula cannot read is told below it, or below
            // this field when it is on another page, once the visitor has
            // left the field typed into.
            function tellUnreadable(names)
            {
                var now = [];
                for (var i = 0; i < names.length; ++i) {
                    var els = fieldElements(form, names[i]);
                    // A number field and a calculated field tell their own.
                    if (els.length && fieldElements(form, 'bvn_' + names[i] + '_parsed').length)
                        continue;
                    var own = els.length && els[0].type !== 'hidden';
                    var anchor = own ? els[els.length - 1] : field;
                    now.push(anchor);
                    showReadingNote(anchor, unreadableNote(own ? '' : labelOf(names[i])));
                }
                for (var j = 0; j < noted.length; ++j)
                    if (now.indexOf(noted[j]) < 0)
                        showReadingNote(noted[j], '');
                noted = now;
            }
            function recalculate(e)
            {
                if (busy)
                    return;
                busy = true;
                try {
                    var result = calculate(formula, form, settings.value_maps);
                    var value = result.value;
                    var shown = isNaN(value) ? '' : displayNumber(value, settings.currency_format);
                    field.bvnNoResult = isNaN(value);
                    if (mirror)
                        mirror.value = isNaN(value) ? '' : String(value);
                    if (!e || e.type !== 'input')
                        tellUnreadable(isNaN(value) ? result.unreadable : []);
                    if (field.value !== shown) {
                        field.value = shown;
                        // Calculated fields that use this one follow.
                        $(field).trigger('change');
                    }
                } finally {
                    busy = false;
                }
            }
            onFormChange(form, function(e) {
                if (e && e.target === field)
                    return;
                recalculate(e);
            });
            // A section shown or hidden by the same change may be settled
            // after this field's handler ran.
            recalculations.push({form : form, run : recalculate});
            recalculate();
        });
    };

    // Each section registers with its form; every change of the form settles
    // all of them together (settleSections).
    $.fn.dispCondition = function(condition, formName) {
        var entry = {sections : this, condition : condition};
        var form = getForm(formName);
        if (form) {
            addSection(form, entry);
        } else {
            showSections([ entry ], [ bvn_condition_check(condition, formName) ]);
            $(function() {
                var later = getForm(formName);
                if (later)
                    addSection(later, entry);
            });
        }
        return this;
    };

    function addSection(form, entry)
    {
        var group = null;
        for (var i = 0; i < sectionGroups.length; ++i)
            if (sectionGroups[i].form === form)
                group = sectionGroups[i];
        if (!group) {
            group = {form : form, entries : []};
            sectionGroups.push(group);
            onFormChange(form, function() { settleSections(group); });
        }
        group.entries.push(entry);
        settleSections(group);
    }

    function markSection(entry, show)
    {
        entry.sections.each(function() { $(this).toggleClass('bvn_cond_hidden', !show); });
    }

    function showSections(entries, shown)
    {
        for (var i = 0; i < entries.length; ++i) {
            entries[i].shown = shown[i];
            markSection(entries[i], shown[i]);
            entries[i].sections.each(function() {
                if (shown[i])
                    $(this).show();
                else
                    $(this).hide();
            });
        }
    }

    // A field in a hidden section is not filled for any condition, so a
    // section whose condition names it may hide too, and so on down a
    // chain. From all sections shown, every condition is tested again on
    // what the last round hid until no section changes; a round for each
    // section and one more at most, as the processor does on the server.
    function settleSections(group)
    {
        var entries = group.entries;
        var shown = [];
        var i;
        for (i = 0; i < entries.length; ++i) {
            shown.push(true);
            markSection(entries[i], true);
        }
        for (var round = 0; round <= entries.length; ++round) {
            var next = [];
            var changed = false;
            for (i = 0; i < entries.length; ++i) {
                next.push(!!bvn_condition_check(entries[i].condition, group.form));
                changed = changed || next[i] !== shown[i];
            }
            shown = next;
            for (i = 0; i < entries.length; ++i)
                markSection(entries[i], shown[i]);
            if (!changed)
                break;
        }
        var before = entries.map(function(entry) { return entry.shown; });
        showSections(entries, shown);
        if (shown.some(function(show, k) { return show !== before[k]; })) {
            for (i = 0; i < recalculations.length; ++i)
                if (recalculations[i].form === group.form)
                    recalculations[i].run();
        }
    }
}

var sectionGroups = [];
// The calculated fields' recalculations, by form.
var recalculations = [];

window.bvn_condition_check = bvn_condition_check;
window.bvn_calculate = bvn_calculate;
window.BVN_addHandler = BVN_addHandler;
// The reader and field helpers, shared with the validator.
window.bvn_formcalc_internals = {
    parse : parse,
    fieldElements : fieldElements,
    fieldValue : fieldValue,
    parseNumber : parseNumber,
    parseTypedNumber : parseTypedNumber,
    readNumber : readNumber,
    unreadableNote : unreadableNote,
    parseDate : parseDate,
    formatNumber : formatNumber,
    otherPageValue : otherPageValue
};
if (window.jQuery)
    install(window.jQuery);
})(typeof window !== 'undefined' ? window : this);
