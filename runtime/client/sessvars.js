/*
 * Session variables that live as long as the browser tab: the properties of
 * the global object "sessvars" are kept in window.name (as JSON) when the
 * page is left and read back when the next page of the same site starts.
 *
 *   sessvars.myValue = {a: 1};      // available on the next page of this tab
 *   sessvars.$.flush();             // store now
 *   sessvars.$.clearMem();          // forget everything
 *
 * Only pages of the same host read the values back; a page of another site
 * that the tab opens later finds window.name cleared of them.
 */
(function(window) {
'use strict';

var PREFIX = 'bvn_sessvars:';
var location = window.location || {};
var host = String(location.protocol || '') + '//' + String(location.host || '');

var sessvars = {};
var helpers = {
    prefs : {
        memLimit : 2000,    // KB of stored text
        autoFlush : true,   // store when the page is left
        crossDomain : false // read values stored by pages of other hosts
    },
    usedMem : function() { return Math.ceil(serialize().length / 1024); },
    usedMemPercent : function() { return Math.round((100 * helpers.usedMem()) / helpers.prefs.memLimit); },
    // Stores the variables in window.name; false when they are too large.
    flush : function() {
        var text = serialize();
        if (text.length / 1024 > helpers.prefs.memLimit)
            return false;
        window.name = PREFIX + text;
        return true;
    },
    clearMem : function() {
        for (var key in sessvars) {
            if (key !== '$' && Object.prototype.hasOwnProperty.call(sessvars, key))
                delete sessvars[key];
        }
        if (String(window.name).indexOf(PREFIX) === 0)
            window.name = '';
    }
};

function serialize()
{
    var data = {};
    for (var key in sessvars) {
        if (key !== '$' && Object.prototype.hasOwnProperty.call(sessvars, key))
            data[key] = sessvars[key];
    }
    return JSON.stringify({host : host, data : data});
}

function restore()
{
    var name = String(window.name || '');
    if (name.indexOf(PREFIX) !== 0)
        return;
    var stored;
    try {
        stored = JSON.parse(name.substr(PREFIX.length));
    } catch (e) {
        return;
    }
    if (!stored || typeof stored.data !== 'object' || stored.data === null)
        return;
    if (stored.host !== host && !helpers.prefs.crossDomain) {
        window.name = '';
        return;
    }
    for (var key in stored.data) {
        if (key !== '$' && Object.prototype.hasOwnProperty.call(stored.data, key))
            sessvars[key] = stored.data[key];
    }
}

restore();
Object.defineProperty(sessvars, '$', {value : helpers, enumerable : false});
if (window.addEventListener) {
    window.addEventListener('pagehide', function() {
        if (helpers.prefs.autoFlush)
            helpers.flush();
    }, false);
}
window.sessvars = sessvars;
})(typeof window !== 'undefined' ? window : this);
