/* Placeholder for the multi-select list: the real client script is installed with the form runtime. */
