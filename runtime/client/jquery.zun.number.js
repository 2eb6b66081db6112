/*
 * Number fields: new bvn_number_field('amount', 'order', {mirror:'bvn_amount_parsed'});
 * The visitor types the number the way the form's locale writes it; the
 * hidden mirror field receives it as a plain number ("1234.5") for the form
 * processor and the calculations, and is empty when the input is no number.
 */
(function(window) {
'use strict';

var document = window.document;

// With the locale library and a culture set on the page, its reading;
// else "," is taken as the thousands separator and "." as the decimal point.
function parseLocalNumber(text)
{
    var s = String(text).replace(/^\s+|\s+$/g, '');
    if (s === '')
        return NaN;
    var G = window.Globalize;
    if (G && typeof G.parseFloat === 'function') {
        var g = G.parseFloat(s);
        if (typeof g === 'number' && !isNaN(g))
            return g;
    }
    s = s.replace(/[\s,]/g, '');
    if (!/^[+\-]?(\d+\.?\d*|\.\d+)$/.test(s))
        return NaN;
    return parseFloat(s);
}

function bvn_number_field(fieldName, formName, options)
{
    if (!(this instanceof bvn_number_field))
        return new bvn_number_field(fieldName, formName, options);
    options = options || {};
    var form = document.forms[formName] || document.getElementById(formName);
    this.form = form;
    this.field = form ? form.elements[fieldName] : null;
    var mirrorName = options.mirror || 'bvn_' + fieldName + '_parsed';
    this.mirror = form ? form.elements[mirrorName] : null;
    if (!this.field || !this.field.tagName)
        return;
    var self = this;
    var update = function() { self.update(); };
    if (window.jQuery) {
        window.jQuery(this.field).on('input change', update);
    } else {
        this.field.addEventListener('input', update, false);
        this.field.addEventListener('change', update, false);
    }
    this.update();
}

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
window.bvn_number_field = bvn_number_field;
})(typeof window !== 'undefined' ? window : this);
