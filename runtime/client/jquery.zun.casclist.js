/*
 * Cascaded drop-down lists: the items depend on the value chosen in the
 * parent list, and the list is filled again whenever the parent changes.
 *   $('#form #city').cascList({url: 'form.php', params: {bvn_getlist: 'city'}, parent: 'country',
 *                              selected_val: '', parent_val: ''});
 * The processor answers "bvn_getlist" with "bvn_parent_val" (the parent's
 * value) by the items of that value's group. Captions are set as text. The
 * value chosen before (selected_val) is chosen again while the parent keeps
 * the value it had then (parent_val).
 */
(function ($) {
    'use strict';

    function decodeEntities(text) {
        var area = document.createElement('textarea');
        area.innerHTML = String(text === undefined || text === null ? '' : text);
        return area.value;
    }

    function fillSelect(select, items, chosen) {
        while (select.options.length)
            select.remove(0);
        $.each(Array.isArray(items) ? items : [], function (i, item) {
            var option = document.createElement('option');
            option.value = String(item.value);
            option.text = String(item.name);
            option.selected = chosen.length ? $.inArray(option.value, chosen) >= 0 : !!item.selected;
            select.appendChild(option);
        });
        $(select).trigger('change');
    }

    $.fn.cascList = function (options) {
        var o = $.extend({url: '', params: {}, parent: '', selected_val: '', parent_val: ''}, options);
        var chosenText = decodeEntities(o.selected_val);
        var chosen = chosenText === '' ? [] : chosenText.split('\n');
        var firstParentValue = decodeEntities(o.parent_val).split('\n')[0];
        return this.each(function () {
            var select = this;
            var form = select.form;
            var parent = form && form.elements ? form.elements.namedItem(o.parent) : null;
            var request = 0;

            function load(parentValue) {
                var mine = ++request;
                var data = $.extend({}, o.params, {bvn_parent_val: parentValue});
                $.ajax({url: o.url, data: data, dataType: 'json', cache: false}).done(function (items) {
                    // Only the answer to the latest choice of the parent counts.
                    if (mine === request)
                        fillSelect(select, items, parentValue === firstParentValue ? chosen : []);
                });
            }

            function parentValue() {
                var value = parent ? $(parent).val() : null;
                return value === null || value === undefined || value === '' ? firstParentValue : String(value);
            }

            if (parent)
                $(parent).on('change', function () { load(parentValue()); });
            load(parentValue());
        });
    };
})(jQuery);
