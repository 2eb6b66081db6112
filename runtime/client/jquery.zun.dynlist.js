/*
 * Drop-down lists whose items the form processor keeps ("bvn_getlist"):
 *   $('#form #colors').dynList({url: 'form.php', params: {bvn_getlist: 'colors'}, selected_val: ''});
 * The processor answers a JSON array of {name, value, selected}; each item
 * becomes an option whose caption is set as text, never as markup. The value
 * chosen before (selected_val as the processor writes it into the page: HTML
 * entities, one value a line) is chosen again; without one, the items marked
 * selected. The list signals "change" once it is filled, so lists that
 * depend on it follow.
 */
(function ($) {
    'use strict';

    // The processor writes page values with HTML entities; a textarea reads
    // them back as text (its content is never parsed as markup).
    function decodeEntities(text) {
        var area = document.createElement('textarea');
        area.innerHTML = String(text === undefined || text === null ? '' : text);
        return area.value;
    }

    function chosenValues(text) {
        text = decodeEntities(text);
        return text === '' ? [] : text.split('\n');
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

    $.fn.dynList = function (options) {
        var o = $.extend({url: '', params: {}, selected_val: ''}, options);
        var chosen = chosenValues(o.selected_val);
        return this.each(function () {
            var select = this;
            $.ajax({url: o.url, data: o.params, dataType: 'json', cache: false}).done(function (items) {
                fillSelect(select, items, chosen);
            });
        });
    };

    $.fn.dynList.decodeEntities = decodeEntities;
    $.fn.dynList.chosenValues = chosenValues;
    $.fn.dynList.fillSelect = fillSelect;
})(jQuery);
