/*
 * PNG transparency for the oldest browsers: bvn_fix_png('Submit_image',
 * 'images/spacer.gif') shows a PNG picture through the browser's alpha
 * image filter and puts the transparent spacer in its place. Only Internet
 * Explorer 5.5 and 6 need it; in every other browser the image is left
 * alone. Returns true when the image was changed.
 */
(function(window) {
'use strict';

function needsFix(navigator)
{
    var m = /MSIE (\d+(?:\.\d+)?)/.exec(navigator && navigator.userAgent ? navigator.userAgent : '');
    if (!m || window.opera)
        return false;
    var version = parseFloat(m[1]);
    return version >= 5.5 && version < 7;
}

function bvn_fix_png(imageId, spacer)
{
    var img = window.document.getElementById(imageId);
    if (!img || !spacer || !needsFix(window.navigator))
        return false;
    var src = String(img.src || '');
    if (!/\.png(?:[?#]|$)/i.test(src))
        return false;
    var width = img.width;
    var height = img.height;
    img.style.filter = 'progid:DXImageTransform.Microsoft.AlphaImageLoader(src=\'' + src.replace(/'/g, '%27') +
                       '\', sizingMethod=\'scale\')';
    img.src = spacer;
    if (width)
        img.style.width = width + 'px';
    if (height)
        img.style.height = height + 'px';
    return true;
}

bvn_fix_png.needsFix = needsFix;
window.bvn_fix_png = bvn_fix_png;
})(typeof window !== 'undefined' ? window : this);
