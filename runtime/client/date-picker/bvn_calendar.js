/*
 * Date fields of generated pages: new bvn_calendar({input_id:'start',
 * image_id:'start_image', form_id:'booking', mirror:'bvn_start_parsed',
 * smart_init:'today + 2 days', yearRange:'-5:+5'});
 *
 * The visible input holds the date in the form's date pattern (the page's
 * culture, Globalize.culture().calendars.standard.patterns.d); the hidden
 * mirror holds the same day as year-month-day ("2026-03-05") for the form
 * processor, the validator and the calculations, and is empty when the
 * input holds no date. A calendar (jQuery UI's date picker in the page's
 * culture) opens when the input gets the focus or the icon is clicked; not
 * when the form's checks put the focus on a field that failed (the
 * validator sets the calendar's "quiet" meanwhile), so it leaves the
 * field's message in sight.
 *
 * smart_init: a base, "today" or the name of another date field, with an
 * optional signed count and unit (day, week, month or year, in the singular
 * or plural): "today", "today + 2 days", "datefield_prev + 3 months",
 * "start - 1 week". An empty field is filled with that date, and it follows
 * its base field until the visitor edits it.
 *
 * yearRange: the years the calendar's year list offers, as jQuery UI reads
 * them: "1940:2020", "-5:+5" (around today), "c-10:c+10" (around the date shown).
 */
(function(window) {
'use strict';

// The jQuery the form's scripts were loaded with: the form's code pasted
// into a page of another site gives the page's own jQuery back once the
// form's scripts have loaded, so later calls keep to the one found here.
var formJQuery = window.jQuery;
function pageJQuery() { return formJQuery || window.jQuery; }

var document = window.document;

function pad(n)
{
    return (n < 10 ? '0' : '') + n;
}

function isoDate(date)
{
    return date.getFullYear() + '-' + pad(date.getMonth() + 1) + '-' + pad(date.getDate());
}

function parseIso(text)
{
    var m = /^\s*(\d{4})-(\d{1,2})-(\d{1,2})\s*$/.exec(String(text || ''));
    if (!m)
        return null;
    var date = new Date(+m[1], +m[2] - 1, +m[3]);
    return date.getMonth() === +m[2] - 1 ? date : null;
}

function today()
{
    var now = new Date();
    return new Date(now.getFullYear(), now.getMonth(), now.getDate());
}

// {base, count, unit} of a smart-init text, or null when it does not read.
function parseSmartInit(text)
{
    var m = /^\s*([A-Za-z_][A-Za-z0-9_]*)\s*(?:([+\-])\s*(\d+)\s*(days?|weeks?|months?|years?))?\s*$/i.exec(String(text || ''));
    if (!m)
        return null;
    var unit = m[4] ? m[4].toLowerCase().replace(/s$/, '') : 'day';
    return {base : m[1], count : m[2] ? (m[2] === '-' ? -1 : 1) * parseInt(m[3], 10) : 0, unit : unit};
}

function addToDate(date, count, unit)
{
    var d = new Date(date.getTime());
    if (unit === 'day' || unit === 'week')
        d.setDate(d.getDate() + count * (unit === 'week' ? 7 : 1));
    else {
        var day = d.getDate();
        d.setDate(1);
        d.setMonth(d.getMonth() + count * (unit === 'year' ? 12 : 1));
        var last = new Date(d.getFullYear(), d.getMonth() + 1, 0).getDate();
        d.setDate(Math.min(day, last));
    }
    return d;
}

function fieldOf(form, name)
{
    if (form && form.elements && form.elements[name])
        return form.elements[name];
    return document.getElementById(name);
}

function pattern()
{
    var G = window.Globalize;
    return G ? G.culture().calendars.standard.patterns.d : 'M/d/yyyy';
}

function fire(element, name)
{
    var event;
    if (typeof window.Event === 'function')
        event = new window.Event(name, {bubbles : true});
    else {
        event = document.createEvent('HTMLEvents');
        event.initEvent(name, true, false);
    }
    element.dispatchEvent(event);
}

function bvn_calendar(options)
{
    if (!(this instanceof bvn_calendar))
        return new bvn_calendar(options);
    options = options || {};
    var $ = pageJQuery();
    var self = this;
    this.form = document.forms[options.form_id] || document.getElementById(options.form_id);
    this.input = fieldOf(this.form, options.input_id);
    this.mirror = fieldOf(this.form, options.mirror || 'bvn_' + options.input_id + '_parsed');
    this.image = options.image_id ? document.getElementById(options.image_id) : null;
    if (!this.input || !$ || !$.datepicker)
        return;
    this.input.bvnCalendar = this;
    // A date the field already holds is the visitor's (or shown again by the server).
    this.edited = this.input.value !== '';

    var settings = $.extend({}, $.datepicker.bvnCultureSettings ? $.datepicker.bvnCultureSettings() : {}, {
        changeMonth : true,
        changeYear : true,
        beforeShow : function() { return !self.quiet && {}; },
        onSelect : function() {
            self.edited = true;
            self.update();
            fire(self.input, 'change');
        }
    });
    if (options.yearRange)
        settings.yearRange = String(options.yearRange).replace(/\s+/g, '');
    $(this.input).datepicker(settings);
    if (this.image) {
        this.image.style.cursor = 'pointer';
        $(this.image).on('click', function() {
            if ($.datepicker._datepickerShowing && $.datepicker._lastInput === self.input)
                $(self.input).datepicker('hide');
            else
                $(self.input).datepicker('show');
        });
    }
    $(this.input).on('input', function() { self.edited = true; self.update(); });
    $(this.input).on('change blur', function() { self.update(); });

    this.smart = parseSmartInit(options.smart_init);
    if (this.smart && this.smart.base.toLowerCase() !== 'today') {
        var base = fieldOf(this.form, this.smart.base);
        var baseMirror = fieldOf(this.form, 'bvn_' + this.smart.base + '_parsed');
        this.baseField = base;
        this.baseMirror = baseMirror;
        var follow = function() { self.applySmartInit(); };
        if (base)
            $(base).on('change input', follow);
        if (baseMirror)
            $(baseMirror).on('change', follow);
    }
    this.applySmartInit();
    this.update();
}

// The date the input holds, or null.
bvn_calendar.prototype.getDate = function() {
    var text = this.input.value;
    if (String(text).replace(/\s/g, '') === '')
        return null;
    return window.Globalize ? window.Globalize.parseDate(text, pattern()) : null;
};

bvn_calendar.prototype.setDate = function(date) {
    pageJQuery()(this.input).datepicker('setDate', date);
    this.update();
    fire(this.input, 'change');
};

// The mirror follows the input.
bvn_calendar.prototype.update = function() {
    if (!this.mirror)
        return;
    var date = this.getDate();
    var text = date ? isoDate(date) : '';
    if (this.mirror.value === text)
        return;
    this.mirror.value = text;
    fire(this.mirror, 'change');
};

// The base's date, or null.
bvn_calendar.prototype.baseDate = function() {
    if (!this.smart)
        return null;
    if (this.smart.base.toLowerCase() === 'today')
        return today();
    var fromMirror = this.baseMirror ? parseIso(this.baseMirror.value) : null;
    if (fromMirror)
        return fromMirror;
    if (this.baseField && this.baseField.bvnCalendar)
        return this.baseField.bvnCalendar.getDate();
    return this.baseField && window.Globalize ? window.Globalize.parseDate(this.baseField.value, pattern()) : null;
};

bvn_calendar.prototype.applySmartInit = function() {
    if (this.edited)
        return;
    var base = this.baseDate();
    if (!base)
        return;
    this.setDate(addToDate(base, this.smart.count, this.smart.unit));
};

bvn_calendar.parseSmartInit = parseSmartInit;
bvn_calendar.addToDate = addToDate;
window.bvn_calendar = bvn_calendar;
})(typeof window !== 'undefined' ? window : this);
