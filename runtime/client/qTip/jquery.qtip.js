/*
 * A small tooltip box for the upload widget's error boxes: a title and a
 * text (both set as text, never as markup) in a box under its target.
 *   $(target).qtip({content: {title: 'Error', text: 'Too large'}, style: {classes: 'qtip-red'}, hideAfter: 6000});
 *   $(target).qtip('hide');    $(target).qtip('destroy');
 * A new box replaces the target's earlier one; a click on the box closes it.
 */
(function($) {
'use strict';

function place($box, $target)
{
    var offset = $target.offset() || {left : 0, top : 0};
    $box.css({left : offset.left, top : offset.top + $target.outerHeight() + 6});
}

function remove($target)
{
    var old = $target.data('bvnQtip');
    if (old) {
        window.clearTimeout(old.timer);
        old.box.remove();
        $target.removeData('bvnQtip');
    }
}

$.fn.qtip = function(options) {
    return this.each(function() {
        var $target = $(this);
        if (options === 'hide' || options === 'destroy') {
            remove($target);
            return;
        }
        var o = $.extend(true, {content : {title : '', text : ''}, style : {classes : ''}, hideAfter : 0}, options);
        remove($target);
        var $box = $('<div class="qtip" role="alert"></div>').addClass(String(o.style.classes || ''));
        if (o.content.title)
            $('<div class="qtip-titlebar"></div>').text(String(o.content.title)).appendTo($box);
        $('<div class="qtip-content"></div>').text(String(o.content.text)).appendTo($box);
        $box.appendTo(document.body);
        place($box, $target);
        var entry = {box : $box, timer : 0};
        if (o.hideAfter > 0)
            entry.timer = window.setTimeout(function() { remove($target); }, o.hideAfter);
        $box.on('click', function() { remove($target); });
        $target.data('bvnQtip', entry);
    });
};
})(jQuery);
