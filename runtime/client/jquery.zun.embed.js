/*
 * The code a user pastes into a page of another site to show a form there:
 * the form in an iframe (in the page, in a box over the page or in a window
 * of its own), so that the form's own page takes the submission and shows
 * what follows it, and a form imported from the user's own page pointed at
 * its processor. Only that code loads this file; the form's own pages do not.
 * It needs no library and leaves the page's own globals (a jQuery of the
 * page and its plugins) as they are; loading it twice (two forms on a page)
 * is harmless.
 */
(function(window) {
'use strict';

var document = window.document;

function getForm(formName)
{
    return document.forms[formName] || document.getElementById(formName) || null;
}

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

// Runs fn once the page's elements are there.
function bvn_when_ready(fn)
{
    if (document.readyState === 'loading')
        document.addEventListener('DOMContentLoaded', fn);
    else
        fn();
}

// Runs open on a click of any link of that class, wherever the page puts it
// (the code's script stands in the head, the link further down).
function bvn_on_link_click(linkClass, open)
{
    document.addEventListener('click', function(e) {
        for (var node = e.target; node && node.nodeType === 1; node = node.parentNode) {
            if (node.tagName === 'A' && (' ' + node.className + ' ').indexOf(' ' + linkClass + ' ') >= 0) {
                e.preventDefault();
                open();
                return;
            }
        }
    });
}

// A form imported from the user's own page: it posts to its form processor,
// with the hidden fields (name: value) that make the post the form's
// submission there.
function bvn_convert_imported_form(formName, url, fields)
{
    var form = getForm(formName);
    if (!form)
        return;
    form.setAttribute('action', String(url));
    form.setAttribute('method', 'post');
    form.setAttribute('accept-charset', 'UTF-8');
    if (form.querySelector('input[type=file]'))
        form.setAttribute('enctype', 'multipart/form-data');
    Object.keys(fields || {}).forEach(function(name) {
        if (form.elements[name])
            return;
        var input = document.createElement('input');
        input.type = 'hidden';
        input.name = name;
        input.value = String(fields[name]);
        form.appendChild(input);
    });
}

window.bvnFormObj = bvnFormObj;
window.bvn_popup_form = bvn_popup_form;
window.bvn_window_popup_form = bvn_window_popup_form;
window.bvn_convert_imported_form = bvn_convert_imported_form;
window.bvn_when_ready = bvn_when_ready;
window.bvn_on_link_click = bvn_on_link_click;
})(typeof window !== 'undefined' ? window : this);
