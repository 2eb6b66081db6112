/*
 * Number fields: new bvn_number_field('amount', 'order', {mirror:'bvn_amount_parsed'});
 * The visitor types the number the way the form's locale writes it; the
 * hidden mirror field receives it as a plain number ("1234.5") for the form
 * processor and the calculations, and is empty when the input is no number.
 */
(function(window) {
'use strict';

// The jQuery the form's scripts were loaded with: the form's code pasted
// into a page of another site gives the page's own jQuery back once the
// form's scripts have loaded, so later calls keep to the one found here.
var formJQuery = window.jQuery;
function pageJQuery() { return formJQuery || window.jQuery; }

var document = window.document;

// With the locale library and a culture set on the page, its reading; else
// as English writes numbers. Either way a group separator stands only
// between groups of three digits, so a text is read one way or not at all.
function parseLocalNumber(text)
{
    // The formulas' reader where the page has it: one reading for both.
    var calc = window.bvn_formcalc_internals;
    if (calc && calc.readNumber)
        return calc.readNumber(text);
    var s = String(text).replace(/^[\s\u00a0\u202f]+|[\s\u00a0\u202f]+$/g, '').replace(/^\u2212/, '-');
    if (s === '')
        return NaN;
    var G = window.Globalize;
    if (G && typeof G.parseFloat === 'function')
        return G.parseFloat(s);
    if (!/\d/.test(s) || !/^[+\-]?(\d{1,3}(,\d{3})+|\d+)?(\.\d+)?$/.test(s))
        return NaN;
    return parseFloat(s.replace(/,/g, ''));
}

// The number as the page writes numbers ("1.234,5" in German).
function formatLocalNumber(value)
{
    var G = window.Globalize;
    if (G && typeof G.formatNumber === 'function')
        return G.formatNumber(value);
    var parts = String(value).split('.');
    parts[0] = parts[0].replace(/\B(?=(\d{3})+(?!\d))/g, ',');
    return parts.join('.');
}

// What the visitor is told beside the field once it is left: how the number
// was read when it is written otherwise than the page would write it, or
// that it cannot be read; nothing for an empty field or one written as read.
function readingNote(text, value)
{
    var s = String(text).replace(/^[\s\u00a0\u202f]+|[\s\u00a0\u202f]+$/g, '');
    if (s === '')
        return '';
    if (isNaN(value))
        return 'This is not a number as this form writes numbers (for example ' + formatLocalNumber(1234.5) + ')';
    var shown = formatLocalNumber(value);
    return shown === s ? '' : 'Read as ' + shown;
}

function bvn_number_field(fieldName, formName, options)
{
    if (!(this instanceof bvn_number_field))
        return new bvn_number_field(fieldName, formName, options);
    options = options || {};
    var form = document.forms[formName] || document.getElementById(formName);
    this.form = form;
    this.field = form ? form.elements[fieldName] : null;
    if (this.field && this.field.tagName)
        this.field.bvnNumberField = this;
    var mirrorName = options.mirror || 'bvn_' + fieldName + '_parsed';
    this.mirror = form ? form.elements[mirrorName] : null;
    if (!this.field || !this.field.tagName)
        return;
    var self = this;
    var update = function() { self.update(); };
    var typing = function() { self.update(); self.showNote(''); };
    var left = function() { self.update(); self.showNote(self.note()); };
    var $ = pageJQuery();
    if ($) {
        $(this.field).on('input', typing).on('change', left);
    } else {
        this.field.addEventListener('input', typing, false);
        this.field.addEventListener('change', left, false);
    }
    // A text that is no number stops the send with its note: the formulas
    // would have no value to work with, and the processor refuses it too.
    var send = function(e) {
        if (!self.isUnreadable())
            return;
        self.showNote(self.note());
        e.preventDefault();
        self.field.focus();
    };
    if (form && $)
        $(form).on('submit', send);
    else if (form)
        form.addEventListener('submit', send, false);
    this.update();
    // A value the page was shown with (a page shown again for correction).
    if (!this.field.bvnDefaultTextShown)
        this.showNote(this.note());
}

// Whether the field holds a text that is no number, where the visitor can
// see it (not in a hidden section) and the form is checked (not Back or Save).
bvn_number_field.prototype.isUnreadable = function() {
    var field = this.field;
    if (field.bvnDefaultTextShown || field.disabled || (this.form && this.form.bvnSkipValidation))
        return false;
    for (var p = field; p && p.nodeType === 1; p = p.parentNode)
        if (p.className && (' ' + p.className + ' ').indexOf(' bvn_cond_hidden ') >= 0)
            return false;
    var s = String(field.value).replace(/^[\s\u00a0\u202f]+|[\s\u00a0\u202f]+$/g, '');
    return s !== '' && isNaN(parseLocalNumber(s));
};

bvn_number_field.prototype.note = function() {
    if (this.field.bvnDefaultTextShown)
        return '';
    return readingNote(this.field.value, parseLocalNumber(this.field.value));
};

// The note stands right after the field, in its own element
// ("<field name>_reading"), on lines of its own below the field (not beside
// a field drawn floating in its box), shown as the page shows messages: in
// the drawn layout the boxes below make room for it as for the validator's.
bvn_number_field.prototype.showNote = function(text) {
    var note = this.noteElement;
    if (!note && text === '')
        return;
    if (!note) {
        note = document.createElement('span');
        note.className = 'error_strings bvn_number_reading';
        note.id = this.field.name + '_reading';
        note.style.display = 'block';
        note.style.clear = 'both';
        this.field.parentNode.insertBefore(note, this.field.nextSibling);
        this.noteElement = note;
    }
    note.textContent = text;
    note.style.display = text === '' ? 'none' : 'block';
    // How a number was read is a note, not an error: in the text's colour.
    note.style.color = text !== '' && !this.isUnreadable() ? 'inherit' : '';
    var validator = this.form && this.form.bvnValidator;
    if (validator && typeof validator.placeMessages === 'function')
        validator.placeMessages();
};

bvn_number_field.prototype.update = function() {
    if (!this.mirror)
        return;
    var value = this.field.bvnDefaultTextShown ? NaN : parseLocalNumber(this.field.value);
    var text = isNaN(value) ? '' : String(value);
    if (this.mirror.value === text)
        return;
    this.mirror.value = text;
    // Calculated fields listen for changes of the form's fields.
    var event;
    if (typeof window.Event === 'function')
        event = new window.Event('change', {bubbles : true});
    else {
        event = document.createEvent('HTMLEvents');
        event.initEvent('change', true, false);
    }
    this.mirror.dispatchEvent(event);
};

bvn_number_field.parse = parseLocalNumber;
bvn_number_field.format = formatLocalNumber;
window.bvn_number_field = bvn_number_field;
})(typeof window !== 'undefined' ? window : this);
