/*
 * Browser-side checks of generated forms.
 *
 *   var contactValidator = new Validator("contact", {enable_smart_live_validation:false,
 * message_style:'messagebox'}); contactValidator.addValidation("email", {required:true, message:"Please enter
 * your e-mail"}); contactValidator.addValidation("code", {regexp:"^[A-Z]\\d{3}$", condition:function(){
 * return ...; }}); contactValidator.addAddnlValidationFunction(validate_contact_extra);
 *
 * Messages go to the field's error location "<form>_<field>_errorloc" (the
 * default), to one box "<form>_errorloc" above the form ('singlebox'), or to
 * a message box ('messagebox'). The server checks every submission again.
 */
(function(window) {
'use strict';

// The jQuery the form's scripts were loaded with: the form's code pasted
// into a page of another site gives the page's own jQuery back once the
// form's scripts have loaded, so later calls keep to the one found here.
var formJQuery = window.jQuery;
function pageJQuery() { return formJQuery || window.jQuery; }

var document = window.document;

function trim(s)
{
    return String(s).replace(/^\s+|\s+$/g, '');
}

function format(text)
{
    var args = arguments;
    var n = 1;
    return String(text).replace(/%[sd]/g, function() { return n < args.length ? String(args[n++]) : ''; });
}

// A number as the form writes it (with the culture library on the page):
// 1.5 is "1,5" in a German form, as the processor writes it.
function formNumber(value)
{
    var G = window.Globalize;
    return G && typeof G.formatNumber === 'function' ? G.formatNumber(value) : String(value);
}

// ------------------------------------------------------------------
// Field access

function fieldElements(form, name)
{
    if (!form || !form.elements)
        return [];
    var item = form.elements[name];
    if (!item)
        item = form.elements[name + '[]'];
    if (!item)
        return [];
    if (item.tagName)
        return [ item ];
    var list = [];
    for (var i = 0; i < item.length; ++i)
        list.push(item[i]);
    return list;
}

function typeOf(els)
{
    return els.length ? String(els[0].type || '').toLowerCase() : '';
}

function isGroup(els)
{
    var type = typeOf(els);
    return type === 'radio' || (type === 'checkbox' && (els.length > 1 || /\[\]$/.test(els[0].name || '')));
}

// The text of a field; a field still showing its default text is empty.
function textValue(els)
{
    if (!els.length)
        return '';
    var el = els[0];
    if (el.bvnDefaultTextShown)
        return '';
    var type = typeOf(els);
    if (type === 'radio' || type === 'checkbox')
        return checkedValues(els).join(',');
    if (type === 'select-multiple')
        return checkedValues(els).join(',');
    return el.value === undefined || el.value === null ? '' : String(el.value);
}

// The values of the checked boxes, buttons or selected list items.
function checkedValues(els)
{
    var values = [];
    var type = typeOf(els);
    var i;
    if (type === 'select-one' || type === 'select-multiple') {
        var options = els[0].options || [];
        for (i = 0; i < options.length; ++i)
            if (options[i].selected)
                values.push(String(options[i].value));
        return values;
    }
    for (i = 0; i < els.length; ++i)
        if (els[i].checked)
            values.push(String(els[i].value));
    return values;
}

// The value a field of another page had there, as text (a group's values
// joined by commas): the processor gives the page those its rules compare
// with (window.bvn_other_page_values, by the form's id); '' for none.
function otherPageText(form, name)
{
    var all = window.bvn_other_page_values;
    var values = all && form && form.getAttribute ? all[form.getAttribute('id')] : null;
    if (!values || !Object.prototype.hasOwnProperty.call(values, name))
        return '';
    var value = values[name];
    return Array.isArray(value) ? value.join(',') : value === null || value === undefined ? '' : String(value);
}

// The field's text: its elements', or, where the page holds none, its value
// on another page.
function valueText(form, name, els)
{
    return els.length ? textValue(els) : otherPageText(form, name);
}

// A number field, calculated field or date keeps its parsed value in a mirror.
function mirrorValue(form, name)
{
    var mirror = fieldElements(form, 'bvn_' + name + '_parsed');
    if (mirror.length)
        return String(mirror[0].value);
    return fieldElements(form, name).length ? '' : otherPageText(form, 'bvn_' + name + '_parsed');
}

function parseNumber(text)
{
    var s = trim(text).replace(/[\s,]/g, '');
    if (!/^[+\-]?(\d+\.?\d*|\.\d+)([eE][+\-]?\d+)?$/.test(s))
        return NaN;
    return parseFloat(s);
}

// A number the visitor typed, read as the formulas and the form processor
// read it: in the page's culture, its group separator only between groups
// of three digits.
function parseTypedNumber(text)
{
    var calc = window.bvn_formcalc_internals;
    if (calc && calc.readNumber)
        return calc.readNumber(text);
    var s = trim(text).replace(/^\u2212/, '-');
    if (window.Globalize && typeof window.Globalize.parseFloat === 'function')
        return window.Globalize.parseFloat(s);
    if (!/\d/.test(s) || !/^[+\-]?(\d{1,3}(,\d{3})+|\d+)?(\.\d+)?$/.test(s))
        return NaN;
    return parseFloat(s.replace(/,/g, ''));
}

// A number field's or calculated field's value: its mirror, or else its text.
function numberValue(form, name, els)
{
    var mirror = mirrorValue(form, name);
    var n = mirror !== '' ? parseNumber(mirror) : NaN;
    return isNaN(n) ? parseTypedNumber(valueText(form, name, els)) : n;
}

function parseDate(text)
{
    var s = trim(text);
    var m = /^(\d{4})[\-\/](\d{1,2})[\-\/](\d{1,2})$/.exec(s);
    if (m)
        return new Date(+m[1], +m[2] - 1, +m[3]);
    if (s === '')
        return null;
    var t = Date.parse(s);
    if (isNaN(t))
        return null;
    var d = new Date(t);
    return new Date(d.getFullYear(), d.getMonth(), d.getDate());
}

// The form's date pattern, which the page's culture holds ('' without one).
function datePattern()
{
    var G = window.Globalize;
    return G && G.culture ? String(G.culture().calendars.standard.patterns.d || '') : '';
}

// A date field's date: its mirror, or else its text, read in the form's
// date pattern where the page has it (as the processor reads it).
function dateValue(form, name, els)
{
    var mirror = mirrorValue(form, name);
    if (mirror !== '')
        return parseDate(mirror);
    var text = valueText(form, name, els);
    if (datePattern() !== '' && trim(text) !== '')
        return window.Globalize.parseDate(text, datePattern());
    return parseDate(text);
}

function unreadableDate(name)
{
    var written = datePattern();
    return {
        date : 1,
        unreadable : written !== '' ? format('The date %s cannot be read: please write it as %s', name, written)
                                    : format('The date %s cannot be read', name)
    };
}

// Characters, not UTF-16 units.
function charCount(text)
{
    return Array.from(String(text)).length;
}

// The files of an upload field: those its inputs hold, and those the upload
// widget sent already (it lists them in form.bvnUploads[field name]).
function fileNames(els)
{
    var names = [];
    var form = els.length ? els[0].form : null;
    var uploaded = form && form.bvnUploads ? form.bvnUploads[String(els[0].name).replace(/\[\]$/, '')] : null;
    if (typeof uploaded === 'function')
        names = names.concat(uploaded());
    for (var i = 0; i < els.length; ++i) {
        var el = els[i];
        if (el.files && el.files.length) {
            for (var j = 0; j < el.files.length; ++j)
                names.push(String(el.files[j].name));
        } else if (el.value) {
            names.push(String(el.value).replace(/^.*[\\\/]/, ''));
        }
    }
    return names;
}

// ------------------------------------------------------------------
// The rules. Each check returns true when the input passes; an empty
// field passes every rule but those that ask for an input.

// Letters of any script, as the form processor checks them.
var reAlpha = /^\p{L}+$/u;
var reAlphaSpace = /^[\p{L} ]+$/u;
var reAlnum = /^[\p{L}0-9]+$/u;
var reAlnumSpace = /^[\p{L}0-9 ]+$/u;
var reEmail =
    /^[A-Za-z0-9.!#$%&'*+\/=?\^_`{|}~\-]+@[A-Za-z0-9](?:[A-Za-z0-9\-]{0,61}[A-Za-z0-9])?(?:\.[A-Za-z0-9](?:[A-Za-z0-9\-]{0,61}[A-Za-z0-9])?)+$/;

function pattern(re)
{
    return function(f) {
        var v = trim(f.text());
        return v === '' || re.test(v);
    };
}

// What the visitor is told of a number the form cannot read ("lo: ..." for
// another field than the one checked), as the number fields and the
// processor tell it.
function unreadableNumber(name)
{
    var G = window.Globalize;
    return {
        unreadable : (name ? name + ': ' : '') +
                         'This is not a number as this form writes numbers (for example ' +
                         (G && G.formatNumber ? G.formatNumber(1234.5) : '1,234.5') + ')'
    };
}

// Two numbers are compared as numbers, two texts as texts; a side that is no
// number where the other is one, or in a number field, fails as unreadable.
function compareElement(test)
{
    return function(f, arg) {
        var other = fieldElements(f.form, arg);
        var a = f.text();
        // A field in a hidden section counts as empty, as on the server.
        var hidden = allHiddenByCondition(other);
        var b = hidden ? '' : valueText(f.form, arg, other);
        if (trim(a) === '')
            return true;
        var x = numberValue(f.form, f.name, f.els);
        var y = trim(b) === '' ? NaN : numberValue(f.form, arg, other);
        if (!isNaN(x) && !isNaN(y))
            return test(x, y);
        // A number or calculated field keeps its number in a mirror.
        var numeric = !isNaN(x) || !isNaN(y) || fieldElements(f.form, 'bvn_' + f.name + '_parsed').length ||
                      fieldElements(f.form, 'bvn_' + arg + '_parsed').length;
        if (numeric && isNaN(x))
            return unreadableNumber('');
        if (numeric && trim(b) !== '')
            return unreadableNumber(arg);
        return test(a, b);
    };
}

function dateCompare(before)
{
    return function(f, arg) {
        var d = dateValue(f.form, f.name, f.els);
        if (!d)
            return trim(f.text()) === '' || unreadableDate(f.name);
        var other = null;
        var m;
        if (arg === 'SameDay') {
            var now = new Date();
            other = new Date(now.getFullYear(), now.getMonth(), now.getDate());
        } else if ((m = /^FixedDate\((.*)\)$/.exec(arg))) {
            other = parseDate(m[1]);
        } else if ((m = /^Field\((.*)\)$/.exec(arg))) {
            var els = fieldElements(f.form, m[1]);
            other = allHiddenByCondition(els) ? null : dateValue(f.form, m[1], els);
        }
        if (!other)
            return true;
        return before ? d.getTime() < other.getTime() : d.getTime() > other.getTime();
    };
}

var rules = {
    required : {
        check : function(f) {
            var type = typeOf(f.els);
            if (type === 'file')
                return fileNames(f.els).length > 0;
            if (type === 'radio' || type === 'checkbox' || type === 'select-multiple') {
                var values = checkedValues(f.els);
                for (var i = 0; i < values.length; ++i)
                    if (type !== 'select-multiple' || trim(values[i]) !== '')
                        return true;
                return false;
            }
            return trim(f.text()) !== '';
        },
        message : 'Please fill in %s'
    },
    alpha : {check : pattern(reAlpha), message : 'The input for %s should be a valid alphabetic value'},
    alpha_s :
        {check : pattern(reAlphaSpace), message : 'The input for %s should be a valid alphabetic value'},
    alnum : {check : pattern(reAlnum), message : 'The input for %s should be a valid alpha-numeric value'},
    alnum_s :
        {check : pattern(reAlnumSpace), message : 'The input for %s should be a valid alpha-numeric value'},
    // A number as the form writes numbers, as the range rules read it.
    numeric : {
        check : function(f) { return !trim(f.text()) || !isNaN(parseTypedNumber(f.text())); },
        message : 'The input for %s should be a valid numeric value'
    },
    email : {check : pattern(reEmail), message : 'The input for %s should be a valid email value'},
    selmin : {
        check : function(f, arg) { return checkedValues(f.els).length >= parseInt(arg, 10); },
        message : function(f, arg) {
            // "selmin=1" is also what a should-select rule on a single check box becomes.
            if (!isGroup(f.els) && typeOf(f.els) === 'checkbox')
                return format('Checkbox %s should be checked', f.name);
            return format('Please select at least %d check boxes for %s', arg, f.name);
        }
    },
    selmax : {
        check : function(f, arg) { return checkedValues(f.els).length <= parseInt(arg, 10); },
        message : function(f,
                           arg) { return format('You can select maximum of %d options for %s', arg, f.name); }
    },
    dontselectchk : {
        check : function(f, arg) {
            if (!isGroup(f.els))
                return checkedValues(f.els).length === 0;
            return checkedValues(f.els).indexOf(String(arg)) < 0;
        },
        message : function(f, arg) {
            if (!isGroup(f.els))
                return format("Can't proceed as you selected check box %s", f.name);
            return format("Can't proceed as you selected %s", arg);
        }
    },
    shouldselchk : {
        check : function(f, arg) { return checkedValues(f.els).indexOf(String(arg)) >= 0; },
        message : function(f, arg) { return format('Please select checkbox %s', arg); }
    },
    maxlen : {
        check : function(f, arg) { return charCount(f.text()) <= parseInt(arg, 10); },
        message : function(
            f, arg) { return format('The length of the input for %s should not exceed %d', f.name, arg); }
    },
    minlen : {
        check : function(f, arg) {
            var v = f.text();
            return v === '' || charCount(v) >= parseInt(arg, 10);
        },
        message : function(
            f, arg) { return format('The length of the input for %s should be at least %d.', f.name, arg); }
    },
    greaterthan : {
        check : function(f, arg) {
            if (trim(f.text()) === '')
                return true;
            var n = numberValue(f.form, f.name, f.els);
            return !isNaN(n) && n > parseFloat(arg);
        },
        message : function(f, arg) {
            return format('The value of %s should be greater than %s', f.name, formNumber(parseFloat(arg)));
        }
    },
    lessthan : {
        check : function(f, arg) {
            if (trim(f.text()) === '')
                return true;
            var n = numberValue(f.form, f.name, f.els);
            return !isNaN(n) && n < parseFloat(arg);
        },
        message : function(f, arg) {
            return format('The value of %s should be less than %s', f.name, formNumber(parseFloat(arg)));
        }
    },
    eqelmnt :
        {check : compareElement(function(a, b) { return a === b; }), message : '%s should be equal to %s'},
    neelmnt : {
        check : compareElement(function(a, b) { return a !== b; }),
        message : '%s should not be equal to %s'
    },
    ltelmnt :
        {check : compareElement(function(a, b) { return a < b; }), message : '%s should be less than %s'},
    leelmnt : {
        check : compareElement(function(a, b) { return a <= b; }),
        message : '%s should be less than or equal to %s'
    },
    gtelmnt :
        {check : compareElement(function(a, b) { return a > b; }), message : '%s should be greater than %s'},
    geelmnt : {
        check : compareElement(function(a, b) { return a >= b; }),
        message : '%s should be greater than or equal to %s'
    },
    selectradio : {
        check : function(f, arg) { return checkedValues(f.els).indexOf(String(arg)) >= 0; },
        message : function(f, arg) { return format('Please select radio button %s', arg); }
    },
    dontselectradio : {
        check : function(f, arg) { return checkedValues(f.els).indexOf(String(arg)) < 0; },
        message : function(f, arg) { return format("Can't proceed as you selected %s", arg); }
    },
    selone : {
        check : function(f) { return checkedValues(f.els).length > 0; },
        message : 'Please select an option for %s'
    },
    dontselect : {
        check : function(f, arg) { return checkedValues(f.els).indexOf(String(arg)) < 0; },
        message : 'Please select an option for %s'
    },
    req_file : {
        check : function(f) { return fileNames(f.els).length > 0; },
        message : 'File upload is required for %s'
    },
    file_extn : {
        check : function(f, arg) {
            var allowed = String(arg).toLowerCase().split(/[;,]/);
            for (var i = 0; i < allowed.length; ++i)
                allowed[i] = trim(allowed[i]).replace(/^\*?\./, '');
            var names = fileNames(f.els);
            for (var j = 0; j < names.length; ++j) {
                var dot = names[j].lastIndexOf('.');
                var ext = dot < 0 ? '' : names[j].substr(dot + 1).toLowerCase();
                if (allowed.indexOf(ext) < 0)
                    return false;
            }
            return true;
        },
        message : function(f, arg) { return format('Allowed files types are: %s', arg); }
    },
    max_numfiles : {
        check : function(f, arg) { return fileNames(f.els).length <= parseInt(arg, 10); },
        message : function(f, arg) { return format('You can upload only %d files for this field', arg); }
    },
    regexp : {
        check : function(f, arg) {
            var v = f.text();
            if (v === '')
                return true;
            var re;
            try {
                re = new RegExp(arg);
            } catch (e) {
                // A pattern the browser cannot read is left to the server.
                return true;
            }
            return re.test(v);
        },
        message : 'Please enter a valid input for %s'
    },
    before_date : {
        check : dateCompare(true),
        message : function(f,
                           arg) { return format('The date %s should be before %s', f.name, dateWords(arg)); }
    },
    after_date : {
        check : dateCompare(false),
        message : function(f,
                           arg) { return format('The date %s should be after %s', f.name, dateWords(arg)); }
    },
    // Asked of the form processor; the answer arrives later (see askRemote).
    remote : {
        check : function(f, arg, validator) { return validator.remoteResult(f, arg); },
        message : 'This value is already submitted'
    }
};

function dateWords(arg)
{
    var m;
    if (arg === 'SameDay')
        return 'Same day';
    if ((m = /^(?:FixedDate|Field)\((.*)\)$/.exec(arg)))
        return m[1];
    return arg;
}

function defaultMessage(rule, f, arg)
{
    if (typeof rule.message === 'function')
        return rule.message(f, arg);
    if (/%s.*%s/.test(rule.message))
        return format(rule.message, f.name, arg);
    return format(rule.message, f.name);
}

// ------------------------------------------------------------------
// Showing messages

function textNodeInto(el, text)
{
    while (el.firstChild)
        el.removeChild(el.firstChild);
    if (text !== '')
        el.appendChild(document.createTextNode(text));
}

function hiddenByCondition(el)
{
    for (var p = el; p && p.nodeType === 1; p = p.parentNode) {
        if (p.className && (' ' + p.className + ' ').indexOf(' bvn_cond_hidden ') >= 0)
            return true;
    }
    return false;
}

// Whether the field's elements all lie in sections their conditions hide.
function allHiddenByCondition(els)
{
    for (var i = 0; i < els.length; ++i)
        if (!hiddenByCondition(els[i]))
            return false;
    return els.length > 0;
}

// ------------------------------------------------------------------

function Validator(formName, options)
{
    if (!(this instanceof Validator))
        return new Validator(formName, options);
    options = options || {};
    this.formName = String(formName);
    this.liveValidation = options.enable_smart_live_validation !== false;
    this.messageStyle = options.message_style || 'inline';
    this.messageOnTop = !!(options.error_popup && options.error_popup.message_pos === 'top');
    this.fields = [];
    this.fieldIndex = {};
    this.extraFunctions = [];
    this.remoteCache = {};
    this.remotePending = 0;
    this.form = null;
    var self = this;
    var form = document && document.forms
                   ? document.forms[this.formName] || document.getElementById(this.formName)
                   : null;
    if (form) {
        this.attach(form);
    } else if (document && document.addEventListener) {
        document.addEventListener('DOMContentLoaded', function() {
            var f = document.forms[self.formName] || document.getElementById(self.formName);
            if (f)
                self.attach(f);
        });
    }
}

Validator.rules = rules;

// The rules that read the field's number.
var readsNumber = /^(numeric|greaterthan|lessthan|[a-z]{2}elmnt)$/;

Validator.prototype.attach = function(form) {
    var self = this;
    this.form = form;
    form.bvnValidator = this;
    var onSubmit = function(e) { return self.onSubmit(e); };
    // Through jQuery when the page has it, so that a submit started by
    // $(form).submit() is checked as well and later handlers see the result.
    var $ = pageJQuery();
    if ($)
        $(form).on('submit', onSubmit);
    else
        form.addEventListener('submit', onSubmit, false);
    this.watchPresses();
    if (this.liveValidation) {
        var live = function(e) {
            var target = e.target;
            if (!target || !target.name)
                return;
            var name = String(target.name).replace(/\[\]$/, '');
            var entry = self.fieldIndex[name] || self.fieldIndex[target.name];
            if (!entry)
                return;
            // Typing only clears a message already shown; a change checks anew.
            if (e.type === 'input' && !entry.shown)
                return;
            self.validateField(entry, true);
        };
        if ($) {
            $(form).on('change focusout input', live);
        } else {
            form.addEventListener('change', live, false);
            form.addEventListener('focusout', live, false);
            form.addEventListener('input', live, false);
        }
    }
};

Validator.prototype.addValidation = function(fieldName, settings) {
    if (!settings)
        return;
    var descriptor = null;
    var arg = '';
    for (var key in settings) {
        if (!Object.prototype.hasOwnProperty.call(settings, key))
            continue;
        if (key === 'message' || key === 'condition')
            continue;
        descriptor = key;
        arg = settings[key] === true ? '' : String(settings[key]);
    }
    if (!descriptor || !Object.prototype.hasOwnProperty.call(rules, descriptor)) {
        if (window.console && window.console.warn)
            window.console.warn('Validator: unknown rule ' + descriptor);
        return;
    }
    var entry = this.fieldIndex[fieldName];
    if (!entry) {
        entry = {name : String(fieldName), rules : [], shown : false};
        this.fieldIndex[fieldName] = entry;
        this.fields.push(entry);
    }
    entry.rules.push({
        descriptor : descriptor,
        arg : arg,
        message : settings.message ? String(settings.message) : '',
        condition : typeof settings.condition === 'function' ? settings.condition : null
    });
};

// fn(form) or, with arguments given, fn(arg1, ...); false stops the submission.
Validator.prototype.addAddnlValidationFunction = function(fn) {
    if (typeof fn !== 'function')
        return;
    this.extraFunctions.push({fn : fn, args : Array.prototype.slice.call(arguments, 1)});
};

Validator.prototype.fieldState = function(entry) {
    var els = fieldElements(this.form, entry.name);
    return {name : entry.name, form : this.form, els : els, text : function() { return textValue(els); }};
};

// The message of the first rule the field fails, or '' when it passes.
Validator.prototype.checkField = function(entry) {
    var f = this.fieldState(entry);
    if (!f.els.length)
        return '';
    for (var i = 0; i < f.els.length; ++i)
        if (f.els[i].disabled || hiddenByCondition(f.els[i]))
            return '';
    // A number field whose text is no number tells so itself (and stops the
    // send): the rules that read its number add no second message.
    var numberField = f.els[0].bvnNumberField;
    var unreadable =
        !!numberField && typeof numberField.isUnreadable === 'function' && numberField.isUnreadable();
    for (var r = 0; r < entry.rules.length; ++r) {
        var rule = entry.rules[r];
        if (unreadable && readsNumber.test(rule.descriptor))
            continue;
        if (rule.condition) {
            var applies = true;
            try {
                applies = !!rule.condition.call(this.form);
            } catch (e) {
                applies = true;
            }
            if (!applies)
                continue;
        }
        var kind = rules[rule.descriptor];
        var result = kind.check(f, rule.arg, this);
        // A value the rule cannot read is told as such; a date rule the owner
        // worded keeps the owner's words before it.
        if (result && typeof result === 'object' && typeof result.unreadable === 'string')
            return result.date && rule.message ? rule.message + ' (' + result.unreadable + ')' : result.unreadable;
        // A check may answer with its own message (the processor's remote checks).
        if (typeof result === 'string')
            return rule.message || result;
        if (!result)
            return rule.message || defaultMessage(kind, f, rule.arg);
    }
    return '';
};

Validator.prototype.validateField = function(entry, show) {
    var message = this.checkField(entry);
    if (show && this.pressed) {
        // Shown once the mouse is released (see watchPresses).
        this.heldFields = this.heldFields || {};
        this.heldFields[entry.name] = entry;
        return message;
    }
    if (show) {
        if (this.messageStyle === 'inline')
            this.showFieldMessage(entry, message);
        else if (this.messageStyle === 'singlebox' && entry.shown)
            this.validateAll(true, false);
    }
    return message;
};

// Every field; returns the failing ones as {entry, message}.
Validator.prototype.validateAll = function(show, focus) {
    var failures = [];
    for (var i = 0; i < this.fields.length; ++i) {
        var message = this.checkField(this.fields[i]);
        if (message)
            failures.push({entry : this.fields[i], message : message});
    }
    if (show)
        this.showMessages(failures);
    if (focus && failures.length) {
        var els = fieldElements(this.form, failures[0].entry.name);
        if (els.length && els[0].focus) {
            // A date field's calendar would open over the field's message.
            var calendar = els[0].bvnCalendar || {};
            calendar.quiet = true;
            try {
                els[0].focus();
            } catch (e) {
                // not focusable
            }
            calendar.quiet = false;
        }
    }
    return failures;
};

Validator.prototype.showMessages = function(failures) {
    var i;
    var failed = {};
    for (i = 0; i < failures.length; ++i)
        failed[failures[i].entry.name] = failures[i].message;
    if (this.messageStyle === 'messagebox') {
        if (failures.length) {
            var lines = [];
            for (i = 0; i < failures.length; ++i)
                lines.push(failures[i].message);
            window.alert(lines.join('\n'));
        }
        return;
    }
    if (this.messageStyle === 'singlebox') {
        var box = this.summaryBox();
        while (box.firstChild)
            box.removeChild(box.firstChild);
        if (failures.length) {
            var list = document.createElement('ul');
            for (i = 0; i < failures.length; ++i) {
                var item = document.createElement('li');
                item.appendChild(document.createTextNode(failures[i].message));
                list.appendChild(item);
            }
            box.appendChild(list);
        }
        for (i = 0; i < this.fields.length; ++i)
            this.fields[i].shown = !!failed[this.fields[i].name];
        return;
    }
    this.placingLater = true;
    for (i = 0; i < this.fields.length; ++i)
        this.showFieldMessage(this.fields[i], failed[this.fields[i].name] || '');
    this.placingLater = false;
    this.placeMessages();
};

Validator.prototype.errorLocationId = function(entry) {
    return this.formName + '_' + entry.name.replace(/\[\]$/, '') + '_errorloc';
};

Validator.prototype.showFieldMessage = function(entry, message) {
    var id = this.errorLocationId(entry);
    var loc = document.getElementById(id);
    if (!loc && message) {
        // No placeholder on the page: one next to the field.
        var els = fieldElements(this.form, entry.name);
        if (!els.length)
            return;
        var anchor = els[this.messageOnTop ? 0 : els.length - 1];
        loc = document.createElement('span');
        loc.id = id;
        loc.className = 'error_strings';
        // In the drawn layout a message under its field goes last into the
        // field's box, below all the field shows (a date's calendar icon
        // stays beside its input, a captcha's refresh line above the
        // message), where the boxes below make room for it.
        var box = !this.messageOnTop && window.getComputedStyle ? positionedBox(anchor, this.form) : null;
        if (box) {
            loc.style.display = 'block';
            box.appendChild(loc);
        } else if (this.messageOnTop)
            anchor.parentNode.insertBefore(loc, anchor);
        else
            anchor.parentNode.insertBefore(loc, anchor.nextSibling);
    }
    if (loc)
        textNodeInto(loc, message);
    var was = !!entry.shown;
    entry.shown = !!message;
    if (!this.placingLater && (was || entry.shown))
        this.placeMessages();
};

// In the drawn layout every field stands in a box of the size it was drawn,
// placed at its spot: a message longer than its field runs out of the box,
// under the boxes below it. While messages are shown, the boxes below a box
// that holds one move down by what it runs out (and the sections and the
// form grow with them), so nothing is drawn over a message; without
// messages everything stands where it was drawn again.
function positionedBox(el, form)
{
    for (var p = el.parentNode; p && p !== form && p.nodeType === 1; p = p.parentNode) {
        if (window.getComputedStyle(p).position === 'absolute')
            return p;
    }
    return null;
}

// A press moves the focus before the button is released: the message the
// blur shows must not move the pressed button away from under the mouse
// (the browser would then see no click). In the drawn layout a message
// runs out of its box, which the boxes below make room for; in the table
// layout it takes room in the flow itself. So while a button of the mouse
// is down, a field's check shows nothing and the boxes stay; once it is
// released, after the click the release makes, the fields held are checked
// again and shown, and the boxes placed.
Validator.prototype.watchPresses = function() {
    var self = this;
    if (!document || !document.addEventListener)
        return;
    var released = function() {
        if (!self.pressed)
            return;
        self.pressed = false;
        if (!self.placeOnRelease && !self.heldFields)
            return;
        window.setTimeout(function() {
            if (self.pressed)
                return;
            var held = self.heldFields;
            self.heldFields = null;
            for (var name in held) {
                if (Object.prototype.hasOwnProperty.call(held, name))
                    self.validateField(held[name], true);
            }
            if (self.placeOnRelease) {
                self.placeOnRelease = false;
                self.placeMessages();
            }
        }, 0);
    };
    document.addEventListener('mousedown', function(e) {
        if (e.button === 0)
            self.pressed = true;
    }, true);
    document.addEventListener('mouseup', released, true);
    document.addEventListener('dragend', released, true);
    if (window.addEventListener)
        window.addEventListener('blur', released, false);
};

// The boxes placed against parent: its absolutely positioned children and
// those of the plain boxes in it (such as one that lets clicks through).
function placedBoxes(parent)
{
    var boxes = [];
    for (var el = parent.firstChild; el; el = el.nextSibling) {
        if (el.nodeType !== 1)
            continue;
        var position = window.getComputedStyle(el).position;
        if (position === 'absolute')
            boxes.push(el);
        else if (position === 'static')
            boxes = boxes.concat(placedBoxes(el));
    }
    return boxes;
}

Validator.prototype.placeMessages = function() {
    if (!window.getComputedStyle || !this.form.getElementsByClassName)
        return;
    if (this.pressed) {
        this.placeOnRelease = true;
        return;
    }
    var i;
    var j;
    var moved = this.movedBoxes || [];
    for (i = 0; i < moved.length; ++i) {
        moved[i].style.top = moved[i].bvnTop;
        moved[i].style.height = moved[i].bvnHeight;
    }
    this.movedBoxes = moved = [];
    var remember = function(el) {
        if (el.bvnTop === undefined) {
            el.bvnTop = el.style.top;
            el.bvnHeight = el.style.height;
        }
        moved.push(el);
    };

    // What each box holding a shown message runs out below itself.
    var parents = [];
    var messages = this.form.getElementsByClassName('error_strings');
    for (i = 0; i < messages.length; ++i) {
        var loc = messages[i];
        if (!loc.firstChild)
            continue;
        var box = positionedBox(loc, this.form);
        if (!box || !box.parentNode)
            continue;
        // The box as drawn ends below its field; a box without a height of
        // its own grows with the message.
        var boxTop = box.getBoundingClientRect().top;
        var bottom = boxTop;
        var end = boxTop;
        for (var child = box.firstChild; child; child = child.nextSibling) {
            if (child.nodeType !== 1)
                continue;
            var childBottom = child.getBoundingClientRect().bottom;
            end = Math.max(end, childBottom);
            if (!/(^| )error_strings( |$)/.test(child.className || ''))
                bottom = Math.max(bottom, childBottom);
        }
        if (end - bottom < 1)
            continue;
        var parent = box.parentNode;
        if (!parent.bvnRuns) {
            parent.bvnRuns = [];
            parents.push(parent);
        }
        parent.bvnRuns.push({bottom : box.offsetTop + (bottom - boxTop), extra : Math.ceil(end - bottom)});
    }

    for (i = 0; i < parents.length; ++i) {
        var runs = parents[i].bvnRuns;
        parents[i].bvnRuns = null;
        var total = 0;
        for (j = 0; j < runs.length; ++j)
            total += runs[j].extra;
        var boxes = placedBoxes(parents[i]);
        for (var b = 0; b < boxes.length; ++b) {
            var el = boxes[b];
            var top = el.offsetTop;
            var shift = 0;
            for (j = 0; j < runs.length; ++j) {
                if (runs[j].bottom <= top)
                    shift += runs[j].extra;
            }
            if (shift) {
                remember(el);
                el.style.top = (top + shift) + 'px';
            }
        }
        // The boxes around grow by as much, up to the form; those whose
        // height follows their content grow by themselves.
        var chain = [];
        var up;
        for (up = parents[i]; up && up !== this.form; up = up.parentNode)
            chain.push({el : up, height : parseFloat(window.getComputedStyle(up).height) || 0});
        for (j = 0; j < chain.length; ++j) {
            up = chain[j].el;
            if ((parseFloat(window.getComputedStyle(up).height) || 0) >= chain[j].height + total)
                continue;
            remember(up);
            up.style.height = (chain[j].height + total) + 'px';
        }
    }
};

Validator.prototype.summaryBox = function() {
    var id = this.formName + '_errorloc';
    var box = document.getElementById(id);
    if (!box) {
        box = document.createElement('div');
        box.id = id;
        box.className = 'error_strings';
        this.form.insertBefore(box, this.form.firstChild);
    }
    return box;
};

// A check of the form processor (the unique value, the captcha's code): it
// answers true when the value passes, false or a JSON string with the
// message when it does not. Until it answers, the field counts as passing
// and the submission waits (see onSubmit). Answers are kept per value.
Validator.prototype.remoteResult = function(f, arg) {
    var value = f.text();
    if (trim(value) === '')
        return true;
    var key = f.name + '\u0000' + value;
    if (Object.prototype.hasOwnProperty.call(this.remoteCache, key)) {
        var cached = this.remoteCache[key];
        return typeof cached === 'string' ? cached : cached !== false;
    }
    this.askRemote(f, arg, key, value);
    return true;
};

// Forgets the processor's answers about the field (a new captcha image);
// a question still open is answered as usual.
Validator.prototype.dropRemoteAnswers = function(fieldName) {
    var prefix = String(fieldName) + '\u0000';
    for (var key in this.remoteCache) {
        if (Object.prototype.hasOwnProperty.call(this.remoteCache, key) && key.indexOf(prefix) === 0 &&
            this.remoteCache[key] !== null)
            delete this.remoteCache[key];
    }
};

function remoteAnswer(request)
{
    var text = trim(request.responseText || '');
    if (request.status !== 200)
        return true; // a failed request is left to the server
    var answer;
    try {
        answer = JSON.parse(text);
    } catch (e) {
        answer = text.toLowerCase();
    }
    if (answer === false || answer === 'false' || answer === '0' || answer === 'no' || answer === 0)
        return false;
    // The captcha's code is used up: its message, and a new picture.
    if (answer && typeof answer === 'object' && answer.renew)
        return {message : typeof answer.message === 'string' && answer.message !== '' ? answer.message : false,
                renew : true};
    if (typeof answer === 'string' && answer !== '' && answer !== 'true' && answer !== '1' && answer !== 'yes')
        return answer;
    return true;
}

// A captcha whose code the processor used up: a new picture (its image is
// "img_<name>" of the code input "bvn_captcha_<name>"), the code typed for
// the old one taken away.
Validator.prototype.renewCaptcha = function(f) {
    var imageId = 'img_' + String(f.name).replace(/^bvn_captcha_/, '');
    if (typeof window.bvn_refresh_captcha === 'function' && document.getElementById(imageId))
        window.bvn_refresh_captcha(imageId, f.name);
};

Validator.prototype.askRemote = function(f, arg, key, value) {
    var self = this;
    if (!window.XMLHttpRequest)
        return;
    this.remoteCache[key] = null;
    ++this.remotePending;
    var url = String(arg);
    var base = (this.form.getAttribute && this.form.getAttribute('action')) || '';
    if (url.charAt(0) === '?' && base)
        url = base + (base.indexOf('?') < 0 ? '?' : /[?&]$/.test(base) ? '' : '&') + url.substr(1);
    url += (url.indexOf('?') >= 0 ? '&' : '?') + 'bvn_field=' + encodeURIComponent(f.name) + '&' +
           encodeURIComponent(f.name) + '=' + encodeURIComponent(value);
    // A key the check names (the captcha's "<name>_k") is the one the page
    // holds now (a pasted form's code gets its key once it loads).
    var keyInput = this.form.elements ? this.form.elements[f.name + '_k'] : null;
    if (keyInput && keyInput.value) {
        var keyParam = new RegExp('([?&]' + String(f.name).replace(/[^\w]/g, '\\$&') + '_k=)[^&]*');
        url = url.replace(keyParam, '$1' + encodeURIComponent(keyInput.value));
    }
    // The processor keeps what it checks with the page's copy of the form,
    // which an address names by its id (never by its key).
    var copy = this.form.elements ? this.form.elements.bvn_form_copy_id : null;
    if (copy && copy.value && !/[?&]bvn_form_copy_id=/.test(url))
        url += '&bvn_form_copy_id=' + encodeURIComponent(copy.value);
    var request = new window.XMLHttpRequest();
    request.open('GET', url, true);
    request.onreadystatechange = function() {
        if (request.readyState !== 4)
            return;
        --self.remotePending;
        var answer = remoteAnswer(request);
        if (answer && typeof answer === 'object') {
            answer = answer.message;
            self.renewCaptcha(f);
        }
        self.remoteCache[key] = answer;
        var entry = self.fieldIndex[f.name];
        if (entry && (entry.shown || self.remoteCache[key] !== true))
            self.validateField(entry, true);
        if (self.remotePending === 0 && self.resubmit) {
            var resubmit = self.resubmit;
            self.resubmit = null;
            resubmit();
        }
    };
    request.send(null);
};

Validator.prototype.onSubmit = function(e) {
    var form = this.form;
    // Back and save buttons pass without checks.
    if (form.bvnSkipValidation)
        return true;
    var failures = this.validateAll(true, true);
    var ok = failures.length === 0;
    if (ok) {
        for (var i = 0; i < this.extraFunctions.length; ++i) {
            var extra = this.extraFunctions[i];
            var result;
            try {
                result = extra.args.length ? extra.fn.apply(form, extra.args) : extra.fn.call(form, form);
            } catch (err) {
                // A broken page script must not lock the form; the server checks again.
                if (window.console && window.console.error)
                    window.console.error(err);
                result = true;
            }
            if (result === false) {
                ok = false;
                break;
            }
        }
    }
    if (ok && this.remotePending > 0) {
        // Submit again once the processor has answered.
        var submitter = e && (e.submitter || (e.originalEvent && e.originalEvent.submitter));
        this.resubmit = function() {
            if (form.requestSubmit)
                form.requestSubmit(submitter && submitter.form === form ? submitter : undefined);
            else
                form.submit();
        };
        ok = false;
    }
    if (!ok && e) {
        if (e.preventDefault)
            e.preventDefault();
        if (e.stopImmediatePropagation)
            e.stopImmediatePropagation();
    }
    return ok;
};

// How the rules read a number the visitor typed.
Validator.readNumber = parseTypedNumber;
window.Validator = Validator;
})(typeof window !== 'undefined' ? window : this);
