/*
 * Lists whose items the form processor keeps ("bvn_getlist"): drop-down
 * lists, cascaded drop-down lists and multi-select boxes. One file serves
 * the three plug-ins, and a page links it once.
 *
 *   $('#form #colors').dynList({url: 'form.php', params: {bvn_getlist: 'colors'}, selected_val: ''});
 *   $('#form #city').cascList({url: 'form.php', params: {bvn_getlist: 'city'}, parent: 'country',
 *                              selected_val: '', parent_val: ''});
 *   new bvn_MultiSelect('colors_container', 'form', {url: 'form.php', params: {bvn_getlist: 'colors'},
 *                       chkname: 'colors[]', selected: '', parent: 'kind', parent_val: ''});
 *
 * The processor answers a JSON array of {name, value, selected}; for a list
 * with a parent, the items of the group of the parent's value, asked with
 * "bvn_parent_val". Captions are set as text, never as markup. The values
 * chosen before (as the processor writes them into the page: HTML entities,
 * one value a line) are chosen again while the parent keeps the value it had
 * then; without them, the items marked selected. A list with a parent is
 * filled again whenever the parent changes; a drop-down list signals
 * "change" once it is filled, so lists that depend on it follow.
 */
(function ($) {
    'use strict';

    if ($.fn.dynList)
        return;

    // A textarea reads entities back as text: its content is never markup.
    function decodeEntities(text) {
        var area = document.createElement('textarea');
        area.innerHTML = String(text === undefined || text === null ? '' : text);
        return area.value;
    }

    function chosenValues(text) {
        text = decodeEntities(text);
        return text === '' ? [] : text.split('\n');
    }

    function isChosen(value, item, chosen) {
        return chosen.length ? $.inArray(value, chosen) >= 0 : !!item.selected;
    }

    function fillSelect(select, items, chosen) {
        while (select.options.length)
            select.remove(0);
        $.each(items, function (i, item) {
            var option = document.createElement('option');
            option.value = String(item.value);
            option.text = String(item.name);
            option.selected = isChosen(option.value, item, chosen);
            select.appendChild(option);
        });
        $(select).trigger('change');
    }

    function fillCheckBoxes(list, name, items, chosen) {
        $(list).empty();
        $.each(items, function (i, item) {
            var li = document.createElement('li');
            var label = document.createElement('label');
            var box = document.createElement('input');
            box.type = 'checkbox';
            box.name = name;
            box.value = String(item.value);
            box.checked = isChosen(box.value, item, chosen);
            label.appendChild(box);
            label.appendChild(document.createTextNode(String(item.name)));
            li.appendChild(label);
            list.appendChild(li);
        });
    }

    // Loads the items into fill(items, chosen), again whenever the parent
    // (an element of the form, or none) changes; only the answer to the
    // parent's latest value counts.
    function follow(o, parent, fill) {
        var chosen = chosenValues(o.selected);
        var firstParentValue = chosenValues(o.parent_val)[0] || '';
        var request = 0;

        function parentValue() {
            var value = parent ? $(parent).val() : null;
            return value === null || value === undefined || value === '' ? firstParentValue : String(value);
        }

        function load() {
            var mine = ++request;
            var value = parentValue();
            var data = $.extend({}, o.params);
            if (o.parent)
                data.bvn_parent_val = value;
            $.ajax({url: o.url, data: data, dataType: 'json', cache: false}).done(function (items) {
                if (mine === request)
                    fill(Array.isArray(items) ? items : [], value === firstParentValue ? chosen : []);
            });
        }

        if (parent)
            $(parent).on('change', load);
        load();
    }

    function parentOf(form, name) {
        return name && form && form.elements ? form.elements.namedItem(name) : null;
    }

    $.fn.dynList = function (options) {
        var o = $.extend({url: '', params: {}, selected_val: ''}, options);
        return this.each(function () {
            var select = this;
            follow({url: o.url, params: o.params, selected: o.selected_val, parent: '', parent_val: ''}, null,
                   function (items, chosen) { fillSelect(select, items, chosen); });
        });
    };

    $.fn.cascList = function (options) {
        var o = $.extend({url: '', params: {}, parent: '', selected_val: '', parent_val: ''}, options);
        return this.each(function () {
            var select = this;
            follow({url: o.url, params: o.params, selected: o.selected_val, parent: o.parent, parent_val: o.parent_val},
                   parentOf(select.form, o.parent), function (items, chosen) { fillSelect(select, items, chosen); });
        });
    };

    window.bvn_MultiSelect = function (containerId, formName, options) {
        var o = $.extend({url: '', params: {}, chkname: '', selected: '', parent: '', parent_val: ''}, options);
        var container = document.getElementById(containerId);
        if (!container)
            return;
        var list = container.getElementsByTagName('ul')[0] || container;
        var form = document.getElementById(formName) || $(container).closest('form')[0];
        follow(o, parentOf(form, o.parent), function (items, chosen) { fillCheckBoxes(list, o.chkname, items, chosen); });
    };
})(jQuery);
