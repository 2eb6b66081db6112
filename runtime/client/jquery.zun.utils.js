/*
 * Helpers of generated form pages: default texts, button actions, the
 * captcha refresh and link pop-ups, and the few jQuery calls of older pages
 * that current jQuery no longer has.
 */
(function(window) {
'use strict';

var $ = window.jQuery;
var document = window.document;

// ------------------------------------------------------------------
// Compatibility with pages written for older jQuery. The same guarded
// piece sits in jquery.zun.formsave.js, which multi-page forms load.
function installCompat($)
{
    if (!$ || !$.fn || $.fn.bvnCompat)
        return;
    $.fn.bvnCompat = true;
    // $(window).load(fn): the page progress box sizes itself after loading.
    var ajaxLoad = $.fn.load;
    $.fn.load = function(handler) {
        if (typeof handler === 'function') {
            var target = this;
            if (this[0] === window && document.readyState === 'complete') {
                window.setTimeout(function() { handler.call(window, $.Event('load')); }, 0);
                return this;
            }
            return target.on('load', handler);
        }
        return ajaxLoad ? ajaxLoad.apply(this, arguments) : this;
    };
    // $.browser: the administration page warns users of very old browsers.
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

function getForm(formName)
{
    return document.forms[formName] || document.getElementById(formName) || null;
}

function fieldOf(form, name)
{
    if (!form)
        return null;
    var el = form.elements[name];
    return el && el.tagName ? el : document.getElementById(name);
}

// ------------------------------------------------------------------
// Default text: shown in an empty field until the visitor types. The
// validator reads a field showing it as empty.

function bvn_init_default_text(formName, fieldName, text)
{
    var form = getForm(formName);
    var field = fieldOf(form, fieldName);
    if (!field)
        return;
    text = String(text);
    function show()
    {
        if (String(field.value) === '') {
            field.value = text;
            field.bvnDefaultTextShown = true;
            $(field).addClass('bvn_default_text');
        }
    }
    function hide()
    {
        if (field.bvnDefaultTextShown) {
            if (String(field.value) === text)
                field.value = '';
            field.bvnDefaultTextShown = false;
            $(field).removeClass('bvn_default_text');
        }
    }
    $(field).on('focus', hide).on('blur', show).on('input', function() {
        if (field.bvnDefaultTextShown && String(field.value) !== text) {
            field.bvnDefaultTextShown = false;
            $(field).removeClass('bvn_default_text');
        }
    });
    // The default text is never submitted.
    $(form).on('submit', function(e) {
        if (!e.isDefaultPrevented())
            hide();
    });
    $(form).on('reset', function() { window.setTimeout(show, 0); });
    if (document.activeElement !== field)
        show();
}

// ------------------------------------------------------------------
// Buttons

function lastClicked(form)
{
    return form.bvnLastClicked || null;
}

function rememberClicks(form)
{
    if (form.bvnClickWatch)
        return;
    form.bvnClickWatch = true;
    $(form).on('click', 'input[type=submit], input[type=image], button, a, img',
               function() { form.bvnLastClicked = this.id || this.name || null; });
    // A page shown again from the browser's history may be submitted again.
    $(window).on('pageshow', function() {
        form.bvnSubmitting = false;
        form.bvnSkipValidation = false;
        $(form).find('.bvn_loading').removeClass('bvn_loading');
        $(form).find('[data-bvn-hidden-button]').css('visibility', '').removeAttr('data-bvn-hidden-button');
    });
}

// A button that submits without the checks (back, save and close): the
// form processor sees it by its name on the page.
function bvn_init_special_action_button(formName, buttonId, nameOnPage)
{
    var form = getForm(formName);
    if (!form)
        return;
    rememberClicks(form);
    var button = document.getElementById(buttonId);
    if (!button)
        return;
    $(button).on('click', function(e) {
        form.bvnSkipValidation = true;
        var isSubmitInput = String(button.tagName).toLowerCase() === 'input' && button.type === 'submit' &&
                            button.name === nameOnPage;
        if (isSubmitInput)
            return true;
        // Links and image buttons do not send the name themselves.
        $(form).find('input[type=hidden][data-bvn-action]').remove();
        $('<input type="hidden" data-bvn-action="y"/>').attr('name', nameOnPage).val('1').appendTo(form);
        if (String(button.tagName).toLowerCase() === 'a') {
            e.preventDefault();
            $(form).trigger('submit');
            return false;
        }
        return true;
    });
}

// Hides the button and shows the loading sign once the form is on its way;
// a second submission is stopped.
function bvn_show_loading_on_formsubmit(formName, buttonId)
{
    var form = getForm(formName);
    if (!form)
        return;
    rememberClicks(form);
    $(form).on('submit', function(e) {
        if (e.isDefaultPrevented())
            return;
        // Every button with the sign has a handler here: the one of the
        // button pressed (the first, when none was) decides for all.
        var clicked = lastClicked(form);
        if ((clicked !== null && clicked !== buttonId) || e.bvnLoadingHandled)
            return;
        e.bvnLoadingHandled = true;
        if (form.bvnSubmitting) {
            e.preventDefault();
            return;
        }
        form.bvnSubmitting = true;
        var button = document.getElementById(buttonId);
        if (!button)
            return;
        // Hidden, not disabled: a disabled button's name is not submitted.
        $(button).css('visibility', 'hidden').attr('data-bvn-hidden-button', 'y');
        var container = document.getElementById(buttonId + '_container') || button.parentNode;
        $(container).addClass('bvn_loading');
    });
}

// Empties every field of the form (the reset button). Runs after the
// browser's own reset, which would otherwise bring back the first values.
function bvn_clear_form(selector)
{
    window.setTimeout(function() {
        $(selector).each(function() {
            var form = this;
            $(form).find('input, textarea, select').each(function() {
                var type = String(this.type || '').toLowerCase();
                if (type === 'hidden' || type === 'submit' || type === 'button' || type === 'reset' ||
                    type === 'image')
                    return;
                if (/^bvn_.*_parsed$/.test(this.name || '')) {
                    this.value = '';
                    return;
                }
                if (type === 'checkbox' || type === 'radio')
                    this.checked = false;
                else if (type === 'select-one')
                    this.selectedIndex = 0;
                else if (type === 'select-multiple')
                    this.selectedIndex = -1;
                else if (type === 'file')
                    $(this).val('');
                else
                    this.value = '';
            });
            $(form).find('.error_strings').empty();
            $(form).find('input, textarea, select').trigger('change');
            $(form).find('input, textarea').trigger('blur');
        });
    }, 0);
}

// ------------------------------------------------------------------

// A new captcha image (a new code for the same page key); the validator
// forgets what the processor said of the codes typed for the old one.
function bvn_refresh_captcha(imageId, inputName, sessionKey)
{
    var image = document.getElementById(imageId);
    if (image) {
        var src = String(image.getAttribute('src') || '')
                      .replace(/([?&])bvn_rand=[^&]*&?/, '$1')
                      .replace(/[?&]$/, '');
        image.src = src + (src.indexOf('?') >= 0 ? '&' : '?') + 'bvn_rand=' + Math.floor(Math.random() * 1e9);
    }
    var input = document.getElementsByName(inputName)[0];
    if (input && input.form && input.form.bvnValidator && input.form.bvnValidator.dropRemoteAnswers)
        input.form.bvnValidator.dropRemoteAnswers(inputName);
    if (input) {
        input.value = '';
        try {
            input.focus();
        } catch (e) {
            // not focusable
        }
    }
    void sessionKey;
}

// A link that opens its page in a dialog (a window when jQuery UI is missing).
function bvn_hyper_link_popup(anchor, url, width, height)
{
    if ($ && $.fn.dialog) {
        var frame =
            $('<iframe frameborder="0"></iframe>').attr('src', url).css({width : '100%', height : '100%'});
        $('<div class="bvn_link_popup"></div>').append(frame).dialog({
            width : width,
            height : height,
            modal : true,
            title : $(anchor).text(),
            close : function() { $(this).dialog('destroy').remove(); }
        });
    } else {
        window.open(url, '_blank',
                    'width=' + parseInt(width, 10) + ',height=' + parseInt(height, 10) +
                        ',resizable=yes,scrollbars=yes');
    }
}

if ($)
    installCompat($);
window.bvn_init_default_text = bvn_init_default_text;
window.bvn_init_special_action_button = bvn_init_special_action_button;
window.bvn_show_loading_on_formsubmit = bvn_show_loading_on_formsubmit;
window.bvn_clear_form = bvn_clear_form;
window.bvn_refresh_captcha = bvn_refresh_captcha;
window.bvn_hyper_link_popup = bvn_hyper_link_popup;
})(typeof window !== 'undefined' ? window : this);
