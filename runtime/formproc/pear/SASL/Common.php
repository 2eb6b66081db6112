<?php
// Placeholder for pear/SASL/Common.php: the real processor library file is installed with the form runtime.
