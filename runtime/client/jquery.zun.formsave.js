/*
 * Keeps what the visitor typed on a page of a multi-page form for the rest
 * of the visit: $('form#survey').zunSaveForm();
 * The values are saved (through sessvars.js) when the page is submitted or
 * left, and put back when the visitor returns to the page with the browser's
 * back or forward button and the page is loaded anew. Passwords and files
 * are never saved.
 */
(function(window) {
'use strict';

var $ = window.jQuery;
var document = window.document;

// Compatibility with pages written for older jQuery; the same guarded
// piece sits in jquery.zun.utils.js.
function installCompat($)
{
    if (!$ || !$.fn || $.fn.bvnCompat)
        return;
    $.fn.bvnCompat = true;
    // $(window).load(fn): the page progress box sizes itself after loading.
    var ajaxLoad = $.fn.load;
    $.fn.load = function(handler) {
        if (typeof handler === 'function') {
            if (this[0] === window && document.readyState === 'complete') {
                window.setTimeout(function() { handler.call(window, $.Event('load')); }, 0);
                return this;
            }
            return this.on('load', handler);
        }
        return ajaxLoad ? ajaxLoad.apply(this, arguments) : this;
    };
    if (!$.browser) {
        var agent = String((window.navigator && window.navigator.userAgent) || '');
        var msie = /(?:MSIE |Trident\/.*rv:)(\d+)/.exec(agent);
        $.browser = {msie : !!msie, version : msie ? msie[1] : '0'};
    }
    if (!$.fn.size)
        $.fn.size = function() { return this.length; };
    if (!$.fn.live) {
        $.fn.live = function(types, data, fn) {
            $(document).on(types, this.selector || '', data, fn);
            return this;
        };
        $.fn.die = function(types, fn) {
            $(document).off(types, this.selector || '', fn);
            return this;
        };
    }
}

var SKIPPED = /^(password|file|submit|button|reset|image|hidden)$/;

function pageKey(form)
{
    var page = form.elements.bvn_form_page_num;
    return 'bvn_form_' + (form.id || form.name || '') + '_' + (page ? String(page.value) : '');
}

// {name: [values...]} of the fields worth keeping.
function collect(form)
{
    var data = {};
    for (var i = 0; i < form.elements.length; ++i) {
        var el = form.elements[i];
        var type = String(el.type || '').toLowerCase();
        if (!el.name || SKIPPED.test(type) || /^bvn_/.test(el.name) || el.bvnDefaultTextShown)
            continue;
        var list = data[el.name] || (data[el.name] = []);
        if (type === 'checkbox' || type === 'radio') {
            if (el.checked)
                list.push(String(el.value));
        } else if (type === 'select-multiple' || type === 'select-one') {
            for (var j = 0; j < el.options.length; ++j)
                if (el.options[j].selected)
                    list.push(String(el.options[j].value));
        } else {
            list.push(String(el.value));
        }
    }
    return data;
}

// Puts saved values back into fields the page left empty.
function apply(form, data)
{
    var seen = {};
    for (var i = 0; i < form.elements.length; ++i) {
        var el = form.elements[i];
        var type = String(el.type || '').toLowerCase();
        if (!el.name || SKIPPED.test(type) || !Object.prototype.hasOwnProperty.call(data, el.name))
            continue;
        var values = data[el.name];
        if (!Array.isArray(values))
            continue;
        if (type === 'checkbox' || type === 'radio') {
            if (!seen[el.name])
                seen[el.name] = !$(form.elements[el.name]).filter(':checked').length;
            if (seen[el.name])
                el.checked = values.indexOf(String(el.value)) >= 0;
        } else if (type === 'select-multiple' || type === 'select-one') {
            for (var j = 0; j < el.options.length; ++j)
                el.options[j].selected = values.indexOf(String(el.options[j].value)) >= 0;
        } else if (String(el.value) === '' && values.length) {
            var k = seen[el.name] || 0;
            if (k < values.length)
                el.value = values[k];
            seen[el.name] = k + 1;
        }
    }
}

function navigatedInHistory()
{
    var perf = window.performance;
    if (perf && perf.getEntriesByType) {
        var entries = perf.getEntriesByType('navigation');
        if (entries.length)
            return entries[0].type === 'back_forward';
    }
    return !!(perf && perf.navigation && perf.navigation.type === 2);
}

function install($)
{
    installCompat($);
    $.fn.zunSaveForm = function() {
        return this.each(function() {
            var form = this;
            var store = window.sessvars;
            if (!store)
                return;
            var key = pageKey(form);
            var save = function() {
                store[key] = collect(form);
                // sessvars may have stored its values already on leaving.
                if (store.$ && store.$.flush)
                    store.$.flush();
            };
            if (navigatedInHistory() && store[key]) {
                apply(form, store[key]);
                $(form).find('input, select, textarea').trigger('change');
            }
            $(form).on('submit', function(e) {
                if (!e.isDefaultPrevented())
                    save();
            });
            $(window).on('pagehide', save);
        });
    };
}

window.bvn_formsave_internals = {
    collect : collect,
    apply : apply,
    pageKey : pageKey
};
if ($)
    install($);
})(typeof window !== 'undefined' ? window : this);
