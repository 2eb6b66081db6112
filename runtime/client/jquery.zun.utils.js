/*
 * Helpers of generated form pages: default texts, button actions, the
 * captcha refresh and link pop-ups, the code pasted into other sites' pages
 * (the form embedded, in a pop-up box or window), and the few jQuery calls of older pages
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

// ------------------------------------------------------------------
// The code a user pastes into a page of another site: the form is shown in
// an iframe (in the page, in a box over the page or in a window of its own),
// so it is the form's own page that takes the submission and shows what
// follows it.

// The address with the query variables of the page the code sits in added
// (the form's own variables come first and win).
function addPageVariables(url)
{
    var search = String(window.location.search || '').replace(/^\?/, '');
    if (search === '')
        return url;
    var hashAt = url.indexOf('#');
    var hash = hashAt >= 0 ? url.substring(hashAt) : '';
    var base = hashAt >= 0 ? url.substring(0, hashAt) : url;
    var queryAt = base.indexOf('?');
    var own = {};
    if (queryAt >= 0) {
        base.substring(queryAt + 1).split('&').forEach(function(pair) {
            if (pair !== '')
                own[pair.split('=')[0]] = true;
        });
    }
    var added = search.split('&').filter(function(pair) { return pair !== '' && !own[pair.split('=')[0]]; });
    if (added.length === 0)
        return url;
    return base + (queryAt >= 0 ? '&' : '?') + added.join('&') + hash;
}

function formFrame(url, width, height)
{
    var frame = document.createElement('iframe');
    frame.setAttribute('src', url);
    frame.setAttribute('frameborder', '0');
    frame.setAttribute('allowtransparency', 'true');
    frame.style.border = '0';
    frame.style.width = width;
    frame.style.height = height;
    frame.style.display = 'block';
    return frame;
}

function pixels(value, fallback)
{
    var number = parseInt(value, 10);
    return number > 0 ? number : fallback;
}

// new bvnFormObj(containerId, formURL, height, {pass_url_vars: true}): the
// form in an iframe inside the element of that id, as wide as it.
function bvnFormObj(containerId, url, height, options)
{
    if (!(this instanceof bvnFormObj))
        return new bvnFormObj(containerId, url, height, options);
    options = options || {};
    this.url = options.pass_url_vars ? addPageVariables(String(url)) : String(url);
    this.height = pixels(height, 500);
    var self = this;
    function place()
    {
        var container = document.getElementById(containerId);
        if (!container || self.frame)
            return !!container;
        self.frame = formFrame(self.url, '100%', self.height + 'px');
        container.appendChild(self.frame);
        return true;
    }
    // The code may stand before its container; then the page's end is waited for.
    if (!place())
        document.addEventListener('DOMContentLoaded', place);
}

// The form in a box over the page, with the options' title and a close
// button; Escape or a click beside the box closes it too.
function bvn_popup_form(url, width, height, options)
{
    options = options || {};
    var boxWidth = pixels(width, 600);
    var boxHeight = pixels(height, 500);
    var overlay = document.createElement('div');
    overlay.className = 'bvn_popup_overlay';
    overlay.style.cssText = 'position:fixed;left:0;top:0;right:0;bottom:0;z-index:100000;' +
                            'background:rgba(0,0,0,0.5);overflow:auto;';
    var box = document.createElement('div');
    box.className = 'bvn_popup_box';
    box.setAttribute('role', 'dialog');
    box.style.cssText = 'position:relative;margin:40px auto;background:#fff;box-shadow:0 2px 12px #000;' +
                        'max-width:100%;width:' + boxWidth + 'px;';
    var bar = document.createElement('div');
    bar.className = 'bvn_popup_title';
    bar.style.cssText = 'padding:6px 36px 6px 10px;font:bold 14px sans-serif;background:#eee;min-height:18px;';
    bar.appendChild(document.createTextNode(options.title ? String(options.title) : ''));
    if (options.title)
        box.setAttribute('aria-label', String(options.title));
    var close = document.createElement('button');
    close.type = 'button';
    close.className = 'bvn_popup_close';
    close.setAttribute('aria-label', 'Close');
    close.appendChild(document.createTextNode('\u00d7'));
    close.style.cssText = 'position:absolute;right:6px;top:4px;border:0;background:none;font-size:18px;cursor:pointer;';
    box.appendChild(bar);
    box.appendChild(close);
    box.appendChild(formFrame(String(url), '100%', boxHeight + 'px'));
    overlay.appendChild(box);
    function onKey(e)
    {
        if (e.key === 'Escape' || e.keyCode === 27)
            remove();
    }
    function remove()
    {
        document.removeEventListener('keydown', onKey);
        if (overlay.parentNode)
            overlay.parentNode.removeChild(overlay);
    }
    close.addEventListener('click', remove);
    overlay.addEventListener('click', function(e) {
        if (e.target === overlay)
            remove();
    });
    document.addEventListener('keydown', onKey);
    document.body.appendChild(overlay);
    return false;
}

// The form in a window of its own of that size.
function bvn_window_popup_form(url, width, height)
{
    var features = 'width=' + pixels(width, 600) + ',height=' + pixels(height, 500) +
                   ',resizable=yes,scrollbars=yes';
    var opened = window.open(String(url), 'bvn_form_window', features);
    if (opened && opened.focus)
        opened.focus();
    return false;
}

// A form imported from the user's own page: it posts to its form processor.
function bvn_convert_imported_form(formName, url)
{
    var form = getForm(formName);
    if (!form)
        return;
    form.setAttribute('action', String(url));
    form.setAttribute('method', 'post');
    if (form.querySelector('input[type=file]'))
        form.setAttribute('enctype', 'multipart/form-data');
}

if ($)
    installCompat($);
window.bvn_init_default_text = bvn_init_default_text;
window.bvn_init_special_action_button = bvn_init_special_action_button;
window.bvn_show_loading_on_formsubmit = bvn_show_loading_on_formsubmit;
window.bvn_clear_form = bvn_clear_form;
window.bvn_refresh_captcha = bvn_refresh_captcha;
window.bvn_hyper_link_popup = bvn_hyper_link_popup;
window.bvnFormObj = bvnFormObj;
window.bvn_popup_form = bvn_popup_form;
window.bvn_window_popup_form = bvn_window_popup_form;
window.bvn_convert_imported_form = bvn_convert_imported_form;
})(typeof window !== 'undefined' ? window : this);
